/* The cheapest tool there is: it ends at once with status 0. The benchmarks install it under
   the names of the analyser, vudmir.exe and kafnel.exe, so that what is measured is the cost
   of starting and waiting for the tools, not their work. */
int main(void) { return 0; }
