# The shipped exe replaces the library's throws of std::logic_error and its kin with the
# program's own Exception (app/velmo_runtime.cpp); the tests' binaries keep the library's.
# A catch of one of those types would then work in every test and never in the exe, so no
# source of the program may name one in a catch. Usage: bash catches.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
types='logic_error|length_error|out_of_range|invalid_argument|domain_error'
found=$(grep -rnE --include='*.cpp' --include='*.h' \
  "catch[[:space:]]*\([^)]*\b($types)\b" common holiday ui calendar app || true)
if [ -n "$found" ]; then
  echo "FAIL: a catch names a type that the shipped exe never throws:"
  echo "$found"
  exit 1
fi
echo "no catch in the program names a type its runtime pieces replace"
