#!/usr/bin/env bash
# The plug-in library lives in its host's process: it must hold no call that
# changes what belongs to the whole process (the X error handlers, Xlib's
# threads and locale modifiers, the C locale, signal dispositions, the
# environment, the working folder, the umask, standard output's buffering).
set -euo pipefail
lib="$1"
forbidden='XSetErrorHandler|XSetIOErrorHandler|XInitThreads|XSetLocaleModifiers|setlocale|signal|sigaction|bsd_signal|sigset|sigprocmask|setenv|putenv|unsetenv|clearenv|chdir|fchdir|umask|setvbuf|setbuf'
found="$(nm -D --undefined-only "$lib" | awk '{print $2}' | sed 's/@.*//' | grep -Ex "$forbidden" || true)"
if [ -n "$found" ]; then
  echo "$lib calls what changes the whole process:"
  echo "$found"
  exit 1
fi
echo "no call that changes the whole process"
