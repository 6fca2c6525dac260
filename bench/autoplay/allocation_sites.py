# Where the frames of the autoplay benchmark allocate: a gdb script that counts every malloc made inside
# the measured frame steps, by its first three callers outside the standard library, and prints the
# sites with the most allocations and a histogram of allocations per frame.
#
#   gdb -batch -x bench/autoplay/allocation_sites.py build/<release>/bench/autoplay/bench_autoplay
#
# Build with -g (CMAKE_CXX_FLAGS=-g) for readable sites. PELLO_ALLOC_FIRST and PELLO_ALLOC_LAST choose
# the frames (default: frame 400, past the boot, to the end of the run). gdb stops at every allocation,
# so a whole run takes a few minutes.
import collections
import os

import gdb

FIRST = int(os.environ.get("PELLO_ALLOC_FIRST", "400"))
LAST = int(os.environ.get("PELLO_ALLOC_LAST", str(1 << 30)))
# Frames of the allocator and the standard library, passed over to reach the code that asked.
LIBRARY_PREFIXES = ("std::", "__gnu")
ALLOCATOR_PARTS = ("operator new", "CountedAllocate", "malloc")

sites = collections.Counter()
per_frame = []
state = {"calls": 0, "in_frame": False, "count": 0, "reported": False}


def callers():
    frame = gdb.newest_frame()
    chain = []
    while frame is not None and len(chain) < 3:
        name = frame.name() or "?"
        if not name.startswith(LIBRARY_PREFIXES) and not any(part in name for part in ALLOCATOR_PARTS):
            sal = frame.find_sal()
            where = sal.symtab.filename.split("/")[-1] if sal.symtab else "?"
            chain.append("%s@%s:%d" % (name[:70], where, sal.line))
        frame = frame.older()
    return " <- ".join(chain)


class Allocation(gdb.Breakpoint):
    def stop(self):
        if state["in_frame"]:
            sites[callers()] += 1
            state["count"] += 1
        return False


class FrameEdge(gdb.Breakpoint):
    # The benchmark reads the counter just before and just after each frame step.
    def stop(self):
        state["calls"] += 1
        frame = (state["calls"] - 1) // 2
        if state["calls"] % 2 == 1:
            state["in_frame"] = FIRST <= frame <= LAST
            state["count"] = 0
        elif state["in_frame"]:
            per_frame.append(state["count"])
            state["in_frame"] = False
        return False


def report(_event=None):
    if state["reported"]:
        return
    state["reported"] = True
    if not per_frame:
        print("no frames counted")
        return
    ordered = sorted(per_frame)
    print("frames %d, median %d allocations" % (len(per_frame), ordered[len(ordered) // 2]))
    print("allocations: frames", sorted(collections.Counter(per_frame).items()))
    for site, count in sites.most_common(40):
        print("%8d %s" % (count, site))


gdb.execute("set pagination off")
FrameEdge("PelloBench::HeapAllocations")
Allocation("malloc")
gdb.events.exited.connect(report)
gdb.execute("run > /dev/null 2>&1")
report()
