# Shared by the comparison scripts (sourced, POSIX sh).

# Runs a command once; appends "cpu_ms peak_kb" to a file (getrusage of the child, to the
# microsecond; /usr/bin/time counts in hundredths of a second).
measure() {
  out=$1; shift
  python3 -c '
import os, resource, subprocess, sys
null = open(os.devnull, "w")
p = subprocess.Popen(sys.argv[1:], stdout=null, stderr=null)
_, status, use = os.wait4(p.pid, 0)
if status != 0: sys.exit("failed: " + " ".join(sys.argv[1:]))
print("%.1f %d" % ((use.ru_utime + use.ru_stime) * 1000, use.ru_maxrss))' "$@" >> "$out"
}

# "median lowest highest" of a column of a file.
stats() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%g %g %g\n", m, v[1], v[NR] }'
}
