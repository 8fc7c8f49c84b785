#!/usr/bin/env bash
# Lints the page, its tests and the benchmarks with ESLint (recommended rules,
# no import cycles) and formats them with Prettier; --check only reports.
set -euo pipefail
cd "$(dirname "$0")/.."
paths=(page tests bench eslint.config.js)
bin=node_modules/.bin
if [[ "${1:-}" == "--check" ]]; then
  status=0
  "$bin/eslint" --max-warnings 0 "${paths[@]}" || status=1
  "$bin/prettier" --check --log-level warn "${paths[@]}" || status=1
  exit "$status"
fi
"$bin/eslint" --fix "${paths[@]}"
"$bin/prettier" --write --log-level warn "${paths[@]}"
