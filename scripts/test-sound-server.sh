#!/usr/bin/env bash
# A private PulseAudio server with a null sink, so capture tests hear what they play.
set -u
RUNTIME=${AURALUME_PULSE_DIR:-/tmp/auralume-pulse}
case "${1:-}" in
  start)
    mkdir -p "$RUNTIME"
    export PULSE_RUNTIME_PATH="$RUNTIME" XDG_RUNTIME_DIR="$RUNTIME"
    if ! pulseaudio --check 2>/dev/null; then
      # What plays into the null sink comes back through its monitor and through a virtual
      # microphone made from that monitor (the default source).
      pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$RUNTIME/native" \
        --load="module-null-sink sink_name=auralume_null" \
        --load="module-virtual-source source_name=auralume_mic master=auralume_null.monitor" \
        --log-target=file:"$RUNTIME/pulse.log" >/dev/null 2>&1 || exit 1
      for _ in $(seq 1 50); do [ -S "$RUNTIME/native" ] && break; sleep 0.1; done
      [ -S "$RUNTIME/native" ] || exit 1
      PULSE_SERVER="unix:$RUNTIME/native" pactl set-default-sink auralume_null >/dev/null 2>&1
      PULSE_SERVER="unix:$RUNTIME/native" pactl set-default-source auralume_mic >/dev/null 2>&1
    fi
    echo "PULSE_SERVER=unix:$RUNTIME/native"
    ;;
  stop)
    PULSE_RUNTIME_PATH="$RUNTIME" XDG_RUNTIME_DIR="$RUNTIME" pulseaudio --kill 2>/dev/null || true
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
