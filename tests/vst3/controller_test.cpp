// The controller as a host and an editor use it: parameters, texts,
// programs, the processor's state, views, MIDI and gain reduction.
#include <cmath>
#include <string>

#include "plugin_fixture.h"
#include "recording_view.h"

namespace vst3test {
namespace {

using ControllerTest = PluginFixture;

// Formats a normalized value through getParamStringByValue, checks that the call succeeds, and
// converts the UTF-16 result to UTF-8 so cases can compare plain strings.
std::string text(CPlugController* c, ParamID id, double v)
{
    String128 s{};
    EXPECT_EQ(c->getParamStringByValue(id, v, s), kResultOk);
    return vst3host::to_utf8(s);
}

// Parameter index i must give the ID in row i, so the rows also fix the order the host sees; every
// parameter sits in unit 0, defaults to 0.0 and has an empty units string.
TEST_F(ControllerTest, DeclaresTenParametersInTheRootUnit)
{
    struct Row {
        ParamID id;
        const char* title;
        int32 steps;
        int32 flags;
    };
    // Under the VST3 flag values, 1 is kCanAutomate, 2 kIsReadOnly, 0x8000 kIsProgramChange and
    // 0x10000 kIsBypass. The Preset's 5 steps give the six programs that the program list reports.
    const Row rows[] = {{0, "In Gain", 0, 1},     {1, "Thresh", 0, 1},
                        {2, "Attack", 0, 1},      {3, "Release", 0, 1},
                        {4, "Ratio", 0, 1},       {5, "Makeup", 0, 1},
                        {6, "Meter", 0, 2},       {7, "Bypass", 0, 1},
                        {8, "Preset", 5, 0x8001}, {97, "Host Bypass", 1, 0x10001}};
    ASSERT_EQ(controller->getParameterCount(), 10);
    for (int32 i = 0; i < 10; ++i) {
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, rows[i].id);
        EXPECT_EQ(vst3host::to_utf8(info.title), rows[i].title);
        EXPECT_EQ(info.stepCount, rows[i].steps) << rows[i].title;
        EXPECT_EQ(info.flags, rows[i].flags) << rows[i].title;
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.defaultNormalizedValue, 0.0);
        EXPECT_EQ(info.units[0], 0);
    }
    UnitInfo unit{};
    ASSERT_EQ(controller->getUnitCount(), 1);
    ASSERT_EQ(controller->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.parentUnitId, -1);
    // The root unit's program list ID is the Preset parameter's ID 8.
    EXPECT_EQ(unit.programListId, 8);
    EXPECT_EQ(vst3host::to_utf8(unit.name), "Root");
}

TEST_F(ControllerTest, DisplayTexts)
{
    struct Case {
        ParamID id;
        double v;
        const char* text;
    };
    // Bypass (7) still reads "Out" at exactly 0.5 and switches just above it, with a trailing
    // space kept in "In "; Host Bypass (97) reads the other way round.
    const Case cases[] = {
        {7, 0.5, "Out"},
        {7, 0.51, "In "},
        {97, 0.51, "On"},
        {97, 0.5, "Off"},
        {4, 1.0, "20.00:1"},
        {4, 0.5, "5.75:1"},
        {0, 1.0 / 3.0, "0.00 dB"},
        {0, 0.0, "-6.00 dB"},
        {1, 0.0, "0.00 dB"},
        {1, 1.0, "-20.00 dB"},
        {2, 1.0, "10.00 ms"},
        {3, 1.0, "1000.00 ms"},
        {5, 0.5, "10.00 dB"},
        {6, 0.25, "5.0 dB"},
        {8, 0.4, "0.4000"},
        // The attack in double, rounded to float: single precision shows 2.70 and 2.57.
        {2, 0.26313132, "2.71 ms"},
        {2, 0.25, "2.58 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(controller, c.id, c.v), c.text) << c.id << " " << c.v;
    // An undeclared ID is refused rather than formatted.
    String128 s{};
    EXPECT_EQ(controller->getParamStringByValue(55, 0.5, s), kResultFalse);
    ParamValue v = 0;
    // Parsing text back into a value is refused for a declared parameter as well.
    EXPECT_EQ(controller->getParamValueByString(0, s, v), kResultFalse);
}

TEST_F(ControllerTest, ProgramIndexFromHostSteps)
{
    struct Case {
        double v;
        int32 index;
    };
    // Hosts send program k of a 5-step parameter as k / 5.
    const Case cases[] = {{0.0, 0},  {0.2, 1},  {0.4, 2}, {0.6, 3},  {0.8, 4}, {1.0, 5},
                          {0.29, 1}, {0.31, 2}, {1.5, 5}, {-1.0, 0}, {NAN, 0}};
    // The index is the nearest step, clamped to 0..5: 0.29 * 5 = 1.45 gives 1, 0.31 * 5 = 1.55
    // gives 2, 1.5 gives 5, and -1.0 and NaN both give 0.
    for (const Case& c : cases)
        EXPECT_EQ(CPlugController::programIndexFromValue(c.v), c.index) << c.v;
}

TEST_F(ControllerTest, ProgramChangeEditsInOrderAndTellsEditorsAndTheList)
{
    IPlugView* plugView = controller->createView("editor");
    ASSERT_NE(plugView, nullptr);
    auto* view = static_cast<RecordingView*>(plugView);
    int dummyWindow;
    // Attaching puts the view on the controller's list of open editors; the values it logged while
    // attaching are cleared so only the program change is counted.
    view->attached(&dummyWindow, "X11EmbedWindowID");
    view->values.clear();

    // 0.6 * 5 = 3, so this selects program 3.
    ASSERT_EQ(controller->setParamNormalized(8, 0.6), kResultOk);

    std::vector<std::string> expected;
    // The Preset edit comes first, then ids 0 to 5 and Bypass; Meter (6) is not edited. Each edit
    // is a begin, perform and end triple.
    const ParamID order[] = {8, 0, 1, 2, 3, 4, 5, 7};
    // Program 3 is entry 2 of the table, whose first entry is program 1.
    const auto& program = ::vlt::params::kNamedPresetTable[2];  // Snare Hit Long
    for (ParamID id : order) {
        char value[32];
        // Bypass (7) takes the preset's column 6, and the other ids take their own column. %.6f
        // matches the precision the handler logs.
        std::snprintf(value, sizeof(value), "%.6f", id == 8 ? 0.6 : program.value[id == 7 ? 6 : id]);
        expected.push_back("beginEdit " + std::to_string(id));
        expected.push_back("performEdit " + std::to_string(id) + " " + value);
        expected.push_back("endEdit " + std::to_string(id));
    }
    // The program list change for list 8, program 3, comes only after every edit.
    expected.push_back("notifyProgramListChange 8 3");
    EXPECT_EQ(handler->log, expected);

    // The view gets the seven program values first and the Preset value last, unlike the handler,
    // which gets the Preset first.
    ASSERT_EQ(view->values.size(), 8u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(view->values[i].first, order[i + 1]);
        EXPECT_EQ(view->values[i].second, static_cast<double>(program.value[i]));
    }
    EXPECT_EQ(view->values[7], (std::pair<ParamID, ParamValue>(8, 0.6)));
    ASSERT_EQ(view->names.size(), 1u);
    EXPECT_EQ(view->names[0], (std::pair<int32, std::string>(3, "03 - Snare Hit Long")));
    EXPECT_FLOAT_EQ(static_cast<float>(controller->getParamNormalized(1)), program.value[1]);
    EXPECT_EQ(controller->getParamNormalized(7), 1.0);
    // The view is removed before it is released, so it leaves the editor list while still alive.
    view->removed();
    view->release();
}

TEST_F(ControllerTest, ProgramsAndTheirNames)
{
    ProgramListInfo list{};
    ASSERT_EQ(controller->getProgramListCount(), 1);
    ASSERT_EQ(controller->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(list.id, 8);
    EXPECT_EQ(list.programCount, 6);
    EXPECT_EQ(vst3host::to_utf8(list.name), "Factory Presets");
    EXPECT_EQ(controller->getProgramListInfo(1, list), kResultFalse);

    struct Case {
        int32 index;
        const char* hostName;
        const char* presetName;
    };
    const Case cases[] = {
        {0, "Factory Defaults", "Factory Defaults"},     {1, "Factory Preset 01", "01 - Light Vocal"},
        {3, "Factory Preset 03", "03 - Snare Hit Long"}, {5, "Factory Preset 05", "05 - Light Acoustic"},
        {9, "Factory Preset 09", "05 - Light Acoustic"}, {-2, nullptr, "Factory Defaults"}};
    for (const Case& c : cases) {
        if (c.hostName) {
            String128 name{};
            ASSERT_EQ(controller->getProgramName(8, c.index, name), kResultOk);
            EXPECT_EQ(vst3host::to_utf8(name), c.hostName);
        }
        char preset[64];
        controller->getFactoryPresetName(c.index, preset);
        EXPECT_STREQ(preset, c.presetName);
    }
    String128 name{};
    EXPECT_EQ(controller->getProgramName(7, 0, name), kResultFalse);
}

TEST_F(ControllerTest, EditorSizeTravelsAsIds98And99)
{
    // IDs 98 and 99 carry the editor's width and height outside the declared parameters. Setting
    // them succeeds without reaching the component handler.
    EXPECT_EQ(controller->setParamNormalized(98, 700.4), kResultOk);
    EXPECT_EQ(controller->setParamNormalized(99, 611.6), kResultOk);
    EXPECT_TRUE(handler->log.empty());
    IPlugView* view = controller->createView("editor");
    ASSERT_NE(view, nullptr);
    ViewRect rect;
    view->getSize(&rect);
    EXPECT_EQ(rect.left, 0);
    // 700.4 and 611.6 are rounded to the nearest pixel, giving 700 by 612.
    EXPECT_EQ(rect.getWidth(), 700);
    EXPECT_EQ(rect.getHeight(), 612);
    // A newly created view receives no parameter values.
    EXPECT_TRUE(static_cast<RecordingView*>(view)->values.empty());
    view->release();
    // Only the name "editor" yields a view; any other name, or null, yields none.
    EXPECT_EQ(controller->createView("other"), nullptr);
    EXPECT_EQ(controller->createView(nullptr), nullptr);

    // A size that is no number of pixels changes nothing.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, 2147483647.0}) {
        // Each value is still answered with kResultOk, but the stored size is left as it was, as
        // the next view shows.
        EXPECT_EQ(controller->setParamNormalized(98, v), kResultOk) << v;
        EXPECT_EQ(controller->setParamNormalized(99, v), kResultOk) << v;
    }
    view = controller->createView("editor");
    ASSERT_NE(view, nullptr);
    view->getSize(&rect);
    EXPECT_EQ(rect.getWidth(), 700);
    EXPECT_EQ(rect.getHeight(), 612);
    view->release();
}

TEST_F(ControllerTest, HostSizeGoesThroughTheViewsLimitsToGetSizeAndTheNextView)
{
    auto* view = static_cast<RecordingView*>(controller->createView("editor"));
    ASSERT_NE(view, nullptr);
    // Null rectangles are rejected, and nothing reaches the view's applied list.
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_TRUE(view->applied.empty());

    // ViewRect is left, top, right, bottom.
    ViewRect asked{10, 20, 70, 320};  // 60 x 300, narrower than the view allows
    EXPECT_EQ(view->onSize(&asked), kResultOk);
    ViewRect kept{};
    EXPECT_EQ(view->getSize(&kept), kResultOk);
    // The kept size starts at the origin, whatever origin the host asked for.
    EXPECT_EQ(kept.left, 0);
    EXPECT_EQ(kept.top, 0);
    // The width is raised to the view's minimum of 100; the height of 300 passes unchanged.
    EXPECT_EQ(kept.getWidth(), 100);
    EXPECT_EQ(kept.getHeight(), 300);
    ASSERT_EQ(view->applied.size(), 1u);
    EXPECT_EQ(view->applied[0].getWidth(), 100);
    // The controller keeps the size for the next view.
    view->release();
    // The next view starts at the size the last one kept, not at 700 by 612.
    IPlugView* next = controller->createView("editor");
    ASSERT_NE(next, nullptr);
    next->getSize(&kept);
    EXPECT_EQ(kept.getWidth(), 100);
    EXPECT_EQ(kept.getHeight(), 300);
    next->release();
}

TEST_F(ControllerTest, ViewsLeaveTheEditorListHoweverTheyGo)
{
    auto* removedFirst = static_cast<RecordingView*>(controller->createView("editor"));
    auto* justReleased = static_cast<RecordingView*>(controller->createView("editor"));
    int window;
    removedFirst->attached(&window, "X11EmbedWindowID");
    justReleased->attached(&window, "X11EmbedWindowID");
    // Both attached views are counted, even though they share one window.
    EXPECT_EQ(controller->openEditors().size(), 2u);
    removedFirst->removed();
    EXPECT_EQ(controller->openEditors().size(), 1u);
    // A view that is released without removed() must still leave the list, or the later edit would
    // reach freed memory.
    justReleased->release();  // no removed(): a host that skips it
    EXPECT_TRUE(controller->openEditors().empty());
    controller->setParamNormalized(0, 0.5);  // would reach the freed view
    // removedFirst stays alive after removed() until this release.
    removedFirst->release();
}

TEST_F(ControllerTest, ComponentStateWithAStreamThatLiesAboutShortReads)
{
    // Host Bypass is set first, so each case shows whether the state changes it.
    controller->setParamNormalized(97, 1.0);
    struct Case {
        std::vector<uint8> bytes;
        tresult result;
        double hostBypass, thresh, meter;
    };
    // Eight values are applied and leave Host Bypass at 1. Seven values are refused, and all
    // values keep the first case's results: Thresh stays 0.5, not 0.9. Nine values ending in 0
    // clear Host Bypass.
    const Case cases[] = {
        {stateBytes({0.2f, 0.5f, 0, 0, 0, 0, 0.25f, 1}), kResultOk, 1.0, 0.5, 0.25},
        {stateBytes({0.2f, 0.9f, 0, 0, 0, 0, 0.75f}), kResultFalse, 1.0, 0.5, 0.25},
        {stateBytes({0.2f, 0.1f, 0, 0, 0, 0, 0.5f, 1, 0}), kResultOk, 0.0, 0.1f, 0.5},
    };
    for (const Case& c : cases) {
        // Each case gets a new stream, released straight after the call.
        auto* stream = new MemoryStream(c.bytes);
        stream->lieOnShortRead = true;
        stream->seek(0, IBStream::kIBSeekEnd, nullptr);  // the controller rewinds
        handler->log.clear();
        EXPECT_EQ(controller->setComponentState(stream), c.result) << c.bytes.size();
        stream->release();
        // An applied state has the host read every value again (a host's
        // copy may still hold the declared defaults); a refused one not.
        const std::vector<std::string> reread = {"restartComponent 4"};
        // In VST3, restart flag 4 is kParamValuesChanged.
        EXPECT_EQ(handler->log, c.result == kResultOk ? reread : std::vector<std::string>{})
            << c.bytes.size();
        EXPECT_EQ(controller->getParamNormalized(97), c.hostBypass) << c.bytes.size();
        EXPECT_FLOAT_EQ(static_cast<float>(controller->getParamNormalized(1)), static_cast<float>(c.thresh));
        EXPECT_FLOAT_EQ(static_cast<float>(controller->getParamNormalized(6)), static_cast<float>(c.meter));
    }
    // A null stream is answered with kResultOk.
    EXPECT_EQ(controller->setComponentState(nullptr), kResultOk);
}

TEST_F(ControllerTest, MidiControllerSevenOnBusZeroDrivesInGain)
{
    struct Case {
        int32 bus;
        int16 channel, cc;
        tresult result;
    };
    const Case cases[] = {
        {0, 5, 7, kResultOk}, {0, 0, 7, kResultOk}, {1, 0, 7, kResultFalse}, {0, 0, 11, kResultFalse}};
    for (const Case& c : cases) {
        ParamID id = 1234;
        EXPECT_EQ(controller->getMidiControllerAssignment(c.bus, c.channel, c.cc, id), c.result);
        // On success the ID becomes 0 (In Gain); on refusal it is left untouched.
        EXPECT_EQ(id, c.result == kResultOk ? 0u : 1234u);
    }
}

TEST_F(ControllerTest, GainReductionFollowsTheMeter)
{
    struct Case {
        double meter, db;
    };
    // The reduction is -20 dB times the meter, with the meter clamped to 0..1: 0.5 gives -10 dB,
    // 1.5 gives -20 dB and -0.5 gives 0 dB.
    const Case cases[] = {{0.5, -10.0}, {0.0, 0.0}, {1.0, -20.0}, {1.5, -20.0}, {-0.5, 0.0}};
    for (const Case& c : cases) {
        controller->setParamNormalized(6, c.meter);
        EXPECT_DOUBLE_EQ(controller->getGainReductionValueInDb(), c.db) << c.meter;
    }
}

TEST_F(ControllerTest, TextsFromTheProcessorArePrinted)
{
    // Each text is written to stderr behind a prefix; a null text writes nothing.
    testing::internal::CaptureStderr();
    controller->receiveText("50% off");
    controller->receiveText(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[VLT650-VST3 Controller] received: 50% off\n");
}

}  // namespace
}  // namespace vst3test
