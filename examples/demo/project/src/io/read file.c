#include <stdio.h>

int read_first_char(const char *name)
{
    FILE *f = fopen(name, "r");
    int c = fgetc(f); /* f may be null */
    fclose(f);
    return c;
}
