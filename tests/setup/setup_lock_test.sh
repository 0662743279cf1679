#!/usr/bin/env bash
# setup_lock_test.sh SOURCE: scripts/setup with stand-ins for dpkg-query (one package missing)
# and apt-get (the dpkg lock held at the first call) first on PATH. It must say that it waits,
# try again, install the package, and pass apt-get its own lock timeout; a failure that is not
# about the lock must fail at once.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
if [[ $(id -u) -ne 0 ]]; then
  echo "setup_lock_test: skipped (scripts/setup installs only as root)"
  exit 0
fi

mkdir "$work/bin"
cat > "$work/bin/dpkg-query" <<'STAND_IN'
#!/usr/bin/env bash
# Every package is installed but cmake.
[[ " $* " == *" cmake "* ]] && exit 1
printf 'install ok installed'
STAND_IN
cat > "$work/bin/apt-get" <<'STAND_IN'
#!/usr/bin/env bash
# Logs each call; the first reports the lock held (as apt-get does, with status 100), and so
# does every call when the mode is `broken`, with another error.
echo "$*" >> "$STAND_IN_LOG"
calls=$(wc -l < "$STAND_IN_LOG")
if [[ $STAND_IN_MODE == broken ]]; then
  echo "E: Unable to locate package cmake" >&2
  exit 100
fi
if ((calls == 1)); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)" >&2
  exit 100
fi
exit 0
STAND_IN
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

run_setup() {  # MODE: the status of scripts/setup; its standard error in $work/err
  : > "$work/calls"
  local status=0
  PATH=$work/bin:$PATH STAND_IN_LOG=$work/calls STAND_IN_MODE=$1 SETUP_LOCK_RETRY_SECONDS=0 \
    bash "$source/scripts/setup" build > "$work/out" 2> "$work/err" || status=$?
  return $status
}

status=0
run_setup lock || status=$?
[[ $status -eq 0 ]] || fail "setup ended with status $status after the lock was freed"
grep -q "waiting for it" "$work/err" || fail "setup did not say that it waits for the lock"
[[ $(grep -c "waiting for it" "$work/err") -eq 1 ]] || fail "setup said more than once that it waits"
grep -q "install .*cmake" "$work/calls" || fail "setup did not install the missing package"
grep -q "install .*g++" "$work/calls" && fail "setup installed a package that was there"
[[ $(grep -c . "$work/calls") -eq 3 ]] ||
  fail "apt-get calls: expected update twice (the first held) and install once: $(cat "$work/calls")"
grep -qv "DPkg::Lock::Timeout=" "$work/calls" && fail "an apt-get call without its lock timeout"

status=0
run_setup broken || status=$?
[[ $status -ne 0 ]] || fail "setup succeeded although apt-get failed"
grep -q "waiting for it" "$work/err" && fail "setup waited on a failure that is not the lock"
[[ $(grep -c . "$work/calls") -eq 1 ]] || fail "setup tried again after a failure that is not the lock"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "scripts/setup: waits for the dpkg lock and says so; other failures end it at once"
