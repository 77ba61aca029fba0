/* An analyser that waits: it sleeps 50 ms (as one waiting for disks or a network would) and
   ends with status 0. The parallel benchmark installs it as the analyser to show what -jobs
   gains beyond the number of processors. */
#include <time.h>

int main(void) {
    struct timespec pause = {0, 50 * 1000 * 1000};
    while (nanosleep(&pause, &pause) != 0) {
    }
    return 0;
}
