#include "root_install.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "sha256.h"
#include "shell_quote.h"
#include "terminal_lines.h"

namespace {

constexpr std::string_view kMarker = "qelm-root: ";

// How the script's mktemp names root's private folder in the target.
constexpr std::string_view kPrivateFolderPrefix = ".qelm-install-";

// $1 tar, $2 archive, $3 its SHA-256, $4 its size, $5 folder, $6 invoking
// uid, $7 the library's name.
//
// The folder is entered once (cd -P) and checked as entered: it must still
// be the one chosen (no symlink on the way) and no folder from it up to /
// may be writable by anyone but root and the user, so nobody else can swap
// any of it. Everything after that goes by names relative to it, and a
// swap of the path by the user's own programs changes nothing of where
// root writes. A sticky folder (like /tmp) is fine above the target, as
// its entries can only be moved by their owners.
//
// The private folder is made inside the target (so the last step is a
// rename on one file system, and a failed copy leaves the old library),
// entered, and checked to be the one made: root's, 0700, empty, inside the
// target. Its own parent cannot be changed by the user (moving a folder to
// another parent needs write access to the folder itself), so ".." stays
// the target. Root copies the archive into it, never through a symlink nor
// more than the payload's size, and unpacks that copy only when it has the
// installer's size and digest: the bytes checked are the bytes unpacked.
// tar keeps no owner or mode from the archive; the library's are set here.
// Every cd is -P: a plain "cd .." would follow the path string, which the
// user's programs can change, back to the folder a symlink now names.
constexpr const char* kScript = R"sh(
tar=$1 archive=$2 sum=$3 size=$4 folder=$5 uid=$6 name=$7
say() { printf 'qelm-root: %s\n' "$*"; }
report() { printf '%s\n' "$1" | while IFS= read -r line; do [ -z "$line" ] || say "$line"; done; }
umask 077
# Over a file-size limit tar and dd then say so, where the signal would end them mute.
trap '' XFSZ
# dash's cd does not say why it failed; a chdir by env does, in words that end with the reason.
enter() { cd -P -- "$1" 2>/dev/null || { why=$(env -C "$1" true 2>&1); why=${why##*: }; false; }; }
# Where this shell is now, asked of the kernel: dash's own pwd -P answers
# from the path found at the last cd, however the folder has moved since.
where() { cd -P . 2>/dev/null && pwd -P 2>/dev/null; }
here= tmp= tmpid= inside=0 state=staging
# Removes the private folder, found by the identity it was entered with, or
# before that by its name while it is what mktemp made there (a folder of
# root's, 0700): something swapped in under that name is left alone. Its
# files go only once it was checked to be ours. What stays is named.
clean() {
  [ "$inside" = 1 ] && rm -f -- payload.tar.gz "$name"
  inside=0
  [ -n "$tmp" ] || return 0
  # Back in the target, from the private folder or whatever was entered in its place.
  [ "$(stat -c %d:%i . 2>/dev/null)" = "$here" ] || cd -P .. 2>/dev/null
  if [ "$(stat -c %d:%i . 2>/dev/null)" != "$here" ]; then
    say "lost the target folder $folder; a folder of root's may be left in it: $tmp"
  else
    if [ -n "$tmpid" ]; then
      is=$(stat -c %d:%i -- "$tmp" 2>/dev/null) want=$tmpid
    else
      is=$(stat -c '%u %a %F' -- "$tmp" 2>/dev/null) want='0 700 directory'
    fi
    if [ "$is" != "$want" ]; then
      say "the temporary folder $folder/$tmp was moved; an empty folder of root's is left in $folder"
    elif ! out=$(rmdir -- "$tmp" 2>&1); then
      say "cannot remove the temporary folder $folder/$tmp: ${out##*: }"
    fi
  fi
  tmp= tmpid=
}
# The library is in the folder entered: a success only while that folder
# is still the chosen one.
installed() {
  real=$(where)
  [ "$real" = "$folder" ] && exit 0
  say "the target folder $folder was moved to ${real:-a folder that cannot be named} while installing; $name is there"
  exit 8
}
# Once stopping, nothing stops the clean-up half-way.
trap 'trap "" HUP INT TERM; clean; [ "$state" = installed ] && installed; exit 129' HUP INT TERM
# Root's side ends with the installer, from its first step. The installer's
# end (or death) hangs up this terminal; sudo passes the hang-up on to us,
# su keeps it to itself, so a watcher that reads the terminal passes it to
# every process here. A read that fails on a terminal still there (no
# hang-up) is no sign of it.
exec 3<&0
{
  trap '' TTIN
  while IFS= read -r _; do :; done
  [ -t 0 ] || kill -s HUP 0
} <&3 >/dev/null 2>&1 &
watcher=$!
exec 3<&-
# KILL: an early exit can come before the watcher has dropped this shell's
# traps, and a signal this shell traps would then be lost on it.
trap 'kill -s KILL "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null' EXIT
enter "$folder" || { say "cannot enter the target folder $folder: $why"; exit 3; }
real=$(where)
if [ "$real" != "$folder" ]; then say "the target folder $folder now leads to $real"; exit 3; fi
here=$(stat -c '%d:%i' .) || { say "cannot examine $folder"; exit 3; }
rel=. p=$folder
while :; do
  info=$(stat -c '%u %a %d:%i' -- "$rel") || { say "cannot examine $p"; exit 3; }
  set -- $info
  case $1 in
    0|"$uid") ;;
    *) say "$p belongs to another user"; exit 3 ;;
  esac
  mode=$((0$2))
  if [ $((mode & 022)) -ne 0 ] && { [ "$rel" = . ] || [ $((mode & 01000)) -eq 0 ]; }; then
    say "$p is writable by other users"; exit 3
  fi
  up=$(stat -c '%d:%i' -- "$rel/..") || { say "cannot examine the folder above $p"; exit 3; }
  [ "$up" = "$3" ] && break
  rel=$rel/..
  p=${p%/*}
  p=${p:-/}
done
# From the moment mktemp names the private folder, the clean-up knows it.
tmp=$(mktemp -d .qelm-install-XXXXXX 2>&1) || {
  why=${tmp##*: } tmp=; say "cannot make a temporary folder in $folder: $why"; exit 4; }
enter "$tmp" || { say "cannot enter the temporary folder $folder/$tmp: $why"; exit 4; }
if [ "$(stat -c '%u %a' .)" != "0 700" ] || [ "$(stat -c '%d:%i' ..)" != "$here" ] || [ -n "$(ls -A)" ]; then
  say "the temporary folder $folder/$tmp was replaced; nothing was installed (an empty folder of root's may be left in $folder)"
  exit 4
fi
tmpid=$(stat -c '%d:%i' .) inside=1
out=$(dd if="$archive" of=payload.tar.gz iflag=nofollow,nonblock,fullblock bs=65536 \
      count=$((size / 65536 + 1)) status=none 2>&1) || {
  rc=$?; report "$out"; say "cannot read the archive $archive"; clean; exit $rc; }
got=$(stat -c %s payload.tar.gz)
set -- $(sha256sum payload.tar.gz)
if [ "$got" != "$size" ] || [ "$1" != "$sum" ]; then
  say "the archive $archive is not the installer's own (its size or SHA-256 differs); nothing was installed"
  clean; exit 6
fi
out=$("$tar" --no-same-owner --no-same-permissions -xzf payload.tar.gz -- "$name" 2>&1) || {
  rc=$?; report "$out"; clean; exit $rc; }
if [ ! -f "$name" ] || [ -L "$name" ]; then say "the archive holds no plain file $name"; clean; exit 6; fi
out=$(chown 0:0 -- "$name" 2>&1 && chmod 0644 -- "$name" 2>&1) || { rc=$?; report "$out"; clean; exit $rc; }
rm -f -- payload.tar.gz
if [ "$(cd -P .. && where)" != "$folder" ]; then
  say "the target folder $folder was moved while installing; nothing was installed"
  clean; exit 5
fi
out=$(mv -f -T -- "$name" "../$name" 2>&1) || { rc=$?; report "$out"; clean; exit $rc; }
state=installed
clean
installed
)sh";

std::vector<std::string> values(const root_install_args& a)
{
    return {a.tar,    a.payload.path,        a.payload.sha256, std::to_string(a.payload.size),
            a.folder, std::to_string(a.uid), a.member};
}

}  // namespace

install_payload describe_payload(const std::string& path, const unsigned char* data, size_t size)
{
    return {path, sha256_hex(data, size), size};
}

std::vector<std::string> root_install_argv(const root_install_args& a)
{
    std::vector<std::string> argv{"/bin/sh", "-c", kScript, "qelm-install"};
    for (auto& v : values(a))
        argv.push_back(std::move(v));
    return argv;
}

std::string root_install_command_line(const root_install_args& a)
{
    std::string line = "set --";
    for (const auto& v : values(a))
        line += " " + shell_single_quote(v);
    return line + kScript;
}

std::vector<std::string> root_messages(std::string_view output, std::string_view secret)
{
    std::vector<std::string> out;
    for (std::string_view line : terminal_lines(output, secret)) {
        const bool marked = line.substr(0, kMarker.size()) == kMarker;
        if (marked)
            out.emplace_back(line.substr(kMarker.size()));
        else if (line.substr(0, 4) == "su: " || line.substr(0, 6) == "sudo: ")
            out.emplace_back(line);
    }
    return out;
}

std::vector<std::string> root_folders_left_in(const std::string& folder)
{
    std::vector<std::string> out;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return out;
    while (const dirent* e = readdir(d)) {
        const std::string_view name = e->d_name;
        struct stat st {};
        if (name.substr(0, kPrivateFolderPrefix.size()) == kPrivateFolderPrefix &&
            fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == 0)
            out.emplace_back(name);
    }
    closedir(d);
    return out;
}

std::string without_trailing_slashes(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return std::string(folder);
}
