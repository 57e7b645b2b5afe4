#!/usr/bin/env bash
# Only platform/ may reach the operating system, the window system or drawing
# libraries; every other folder goes through platform/.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
pattern='#include *<(SDL|cairo|ft2build|freetype|termios|unistd|fcntl|pthread|poll|dirent|pty|sys/|thread>|fstream>|filesystem>|ctime>|time\.h>)'
hits=$(grep -rnE "$pattern" app link nav data task map ui recorder logger settings tools --include='*.cpp' --include='*.h' 2>/dev/null)
hits+=$(grep -rnE 'std::this_thread|system_clock|steady_clock|\bfopen\(' app link nav data task map ui recorder logger settings tools --include='*.cpp' --include='*.h' 2>/dev/null)
if [ -n "$hits" ]; then
  echo "These reach the system directly; go through platform/ instead:"
  echo "$hits"
  exit 1
fi
# platform/ knows nothing of the program.
hits=$(grep -rnE '#include *"(app|link|nav|data|task|map|ui|recorder|logger|settings|tools)/' platform 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform/ includes program code:"
  echo "$hits"
  exit 1
fi
exit 0
