#!/usr/bin/env bash
# Runs a program in a window on a virtual X server for a moment, then asks it
# to quit (SIGTERM closes the window like the close button): the program must
# have opened its window (no fall-back to headless) and end with exit code 255.
set -u
program=$1
log=$(mktemp)
SDL_AUDIODRIVER=dummy PC_HEADLESS=0 timeout --preserve-status -s TERM 3 "$program" 2>"$log"
code=$?
if grep -q "headless" "$log"; then
  echo "no window:"; cat "$log"; rm -f "$log"; exit 1
fi
rm -f "$log"
if [ "$code" -ne 255 ]; then
  echo "exit code $code, expected 255"; exit 1
fi
