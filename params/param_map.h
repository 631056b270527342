#pragma once
// One format's parameters: which of the model's quantities each of its ids
// stands for. A format names its parameters by number (VST2, VST3, Audio
// Unit) or by text (AAX); a quantity it does not publish has no row.
#include <cstddef>
#include <cstring>

#include "param_index.h"

namespace vlt::params {

struct NumberedParam {
    Index quantity;
    int id;
};

struct NamedParam {
    Index quantity;
    const char* id;
};

// The format's id of q; -1 (numbered) or null (named) when it has none.
// (Arrays, not spans: the Objective-C++ views include this too, in C++17.)
template <std::size_t N>
constexpr int id_of(const NumberedParam (&map)[N], Index q)
{
    for (const NumberedParam& p : map)
        if (p.quantity == q)
            return p.id;
    return -1;
}

template <std::size_t N>
constexpr const char* id_of(const NamedParam (&map)[N], Index q)
{
    for (const NamedParam& p : map)
        if (p.quantity == q)
            return p.id;
    return nullptr;
}

// The quantity behind a format's id; false when the id is none of ours.
template <std::size_t N>
constexpr bool quantity_of(const NumberedParam (&map)[N], int number, Index* q)
{
    for (const NumberedParam& p : map)
        if (p.id == number) {
            *q = p.quantity;
            return true;
        }
    return false;
}

template <std::size_t N>
bool quantity_of(const NamedParam (&map)[N], const char* name, Index* q)
{
    for (const NamedParam& p : map)
        if (name && std::strcmp(p.id, name) == 0) {
            *q = p.quantity;
            return true;
        }
    return false;
}

constexpr Index row_quantity(const NumberedParam& p) { return p.quantity; }
constexpr Index row_quantity(const NamedParam& p) { return p.quantity; }
constexpr Index row_quantity(Index q) { return q; }

constexpr bool same_id(const NumberedParam& a, const NumberedParam& b) { return a.id == b.id; }
constexpr bool same_id(const NamedParam& a, const NamedParam& b)
{
    const char *x = a.id, *y = b.id;
    while (*x && *x == *y)
        ++x, ++y;
    return *x == *y;
}
constexpr bool same_id(Index a, Index b) { return a == b; }  // a state's slots

// Whether a format's table, written out as the format declares it (ids,
// a state's order), holds every knob of the model once and no id twice: a
// knob added to the model stops the build until each format has placed
// it under an id of its own.
template <class Row, std::size_t N>
constexpr bool places_every_knob(const Row (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (same_id(table[i], table[j]) || row_quantity(table[i]) == row_quantity(table[j]))
                return false;
    for (int k = 0; k < kKnobCount; ++k) {
        bool placed = false;
        for (const Row& r : table)
            placed = placed || row_quantity(r) == knob_index(k);
        if (!placed)
            return false;
    }
    return true;
}

}  // namespace vlt::params
