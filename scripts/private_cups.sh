#!/usr/bin/env bash
# A print server of a test's own: scripts/private_cups.sh start|stop FOLDER
# start: a CUPS scheduler listening only on FOLDER/cups.sock, with two queues: "karvo_test", the
# default, whose device writes every job to FOLDER/out/JOB.prn, and "karvo_another" (listed first)
# writing to FOLDER/other. Clients reach it with
# CUPS_SERVER=FOLDER/cups.sock. Exits 2 when the scheduler cannot run here (it must start as root).
# stop: ends the scheduler of FOLDER.
set -euo pipefail
command=${1:?usage: private_cups.sh start|stop FOLDER}
folder=$(cd "${2:?usage: private_cups.sh start|stop FOLDER}" && pwd)
pidfile=$folder/cupsd.pid

case $command in
stop)
    if [ -f "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
    fi
    exit 0
    ;;
start) ;;
*) echo "unknown command $command" >&2; exit 64 ;;
esac

if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/cupsd ]; then
    echo "the print server needs root and the cups-daemon package" >&2
    exit 2
fi

mkdir -p "$folder"/{conf/ppd,spool/tmp,cache,state,log,out,other,bin/backend}
chmod 1777 "$folder/out" "$folder/other"
# The scheduler's programs, with one device of our own: the job's file copied to the folder.
ln -sfn /usr/lib/cups/daemon "$folder/bin/daemon"
ln -sfn /usr/lib/cups/notifier "$folder/bin/notifier"
cat > "$folder/bin/backend/spoolfile" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct spoolfile "Unknown" "Jobs to a folder"'; exit 0; fi
folder=${DEVICE_URI#spoolfile:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$folder/$1.tmp" && mv "$folder/$1.tmp" "$folder/$1.prn"
BACKEND
chmod 0700 "$folder/bin/backend/spoolfile"

cat > "$folder/conf/cups-files.conf" <<CONF
FileDevice No
ServerRoot $folder/conf
ServerBin $folder/bin
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/state
AccessLog $folder/log/access_log
ErrorLog $folder/log/error_log
PageLog $folder/log/page_log
CONF
cat > "$folder/conf/cupsd.conf" <<CONF
Listen $folder/cups.sock
LogLevel info
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

/usr/sbin/cupsd -f -c "$folder/conf/cupsd.conf" -s "$folder/conf/cups-files.conf" >"$folder/log/cupsd.out" 2>&1 &
echo $! >"$pidfile"
export CUPS_SERVER=$folder/cups.sock
for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
if ! lpstat -r >/dev/null 2>&1; then
    echo "the print server did not start: $(cat "$folder/log/cupsd.out")" >&2
    exit 1
fi
# A queue that takes the job as it comes (Qt sends PDF) and hands it to the device.
lpadmin -p karvo_test -E -v "spoolfile:$folder/out" -m raw 2>/dev/null
lpadmin -p karvo_another -E -v "spoolfile:$folder/other" -m raw 2>/dev/null
lpadmin -d karvo_test
