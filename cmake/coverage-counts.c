/* Linked into every executable of the coverage tree (cmake/CoverageCounts.cmake), itself not
 * instrumented. GCC's run time writes the counts from a destructor of its own, which MinGW-w64
 * runs before the static objects' destructors (registered with atexit), and abort writes none.
 * So the linker sends that destructor's call here, where it does nothing, and the counts are
 * written by an atexit function registered before any static object is made, which runs after
 * all their destructors; a failed assertion or std::terminate writes them before the process
 * ends. */
#include <signal.h>
#include <stdlib.h>

void __real___gcov_exit(void);
void __gcov_dump(void);

void __wrap___gcov_exit(void) {}

static void WriteCountsAtExit(void)
{
    __real___gcov_exit();
}

/* The run time's abort ends the process as before once this returns. */
static void WriteCountsOnAbort(int signal_number)
{
    (void)signal_number;
    __gcov_dump();
}

/* 101: the first priority after the run time's own, before every static object's constructor. */
__attribute__((constructor(101))) static void RegisterCountWriters(void)
{
    atexit(WriteCountsAtExit);
    signal(SIGABRT, WriteCountsOnAbort);
}
