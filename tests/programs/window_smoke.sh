#!/usr/bin/env bash
# Runs a program in a window on a virtual X server for a moment, then asks it
# to quit (SIGTERM closes the window like the close button): the program must
# have opened its window (no fall-back to headless) and end with exit code 255,
# or with the code given second (a program that has ended on its own by then
# keeps its own code while its window shows the last screen). Its standard
# input is the keyboard, not the test runner's.
set -u
program=$1
expected=${2:-255}
log=$(mktemp)
SDL_AUDIODRIVER=dummy PC_HEADLESS=0 timeout --preserve-status -s TERM 3 "$program" 2>"$log" </dev/null
code=$?
if grep -q "headless" "$log"; then
  echo "no window:"; cat "$log"; rm -f "$log"; exit 1
fi
rm -f "$log"
if [ "$code" -ne "$expected" ]; then
  echo "exit code $code, expected $expected"; exit 1
fi
