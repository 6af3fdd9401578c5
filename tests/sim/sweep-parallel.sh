#!/bin/sh
# A sweep's jobs run by GNU Parallel, as across machines (here a login file naming only this
# one), merge into the files that --sweep writes by itself.
set -eu
sim=$1
command -v parallel >/dev/null || { echo "sweep-parallel: GNU Parallel is missing (scripts/setup)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '{"levels": 2, "seeds": [1, 2], "tuning": {"powerCost": ["1000", "2500"]}}\n' > grid.json
"$sim" --sweep grid.json --out whole --jobs 2 > /dev/null 2> whole.log
printf '2/:\n' > hosts
"$sim" --sweep-jobs grid.json | parallel --will-cite --sshloginfile hosts > parts.jsonl 2> jobs.log
"$sim" --sweep-merge parts.jsonl --out merged > /dev/null
test "$(wc -l < parts.jsonl)" -eq 4
for file in levels.csv summary.csv summary.jsonl sweep.svg; do
  cmp whole/$file merged/$file
done
echo "sweep-parallel: 4 jobs through parallel merge into the same files"
