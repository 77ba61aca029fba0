/* An analyser that computes: it spends about 50 ms of processor time and ends with status 0.
   The parallel benchmark installs it as the analyser to show what -jobs gains on a machine's
   processors. */
#include <time.h>

int main(void) {
    const clock_t end = clock() + CLOCKS_PER_SEC / 20;
    volatile unsigned long sum = 0;
    while (clock() < end) {
        for (unsigned long i = 0; i < 10000; ++i) sum += i * i;
    }
    return 0;
}
