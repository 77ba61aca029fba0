/*
 * Reads items from a text file, one per line. Each item's name is the line's first word, and its
 * count is parsed from the text that starts at column 16.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "inventory.h"

static int parse_count(const char *text)
{
    int value;
    /* atoi yields 0 for text that does not start with digits. */
    if (text[0] != '\0')
        value = atoi(text);
    return value;
}

#ifdef TRACE_LOADS
static void trace_load(const char *path, int n)
{
    char *text = malloc(strlen(path) + 32);
    if (text == NULL)
        return;
    sprintf(text, "%s: %d items", path, n);
    puts(text);
}
#endif

int load_items(const char *path, struct item *items, int capacity)
{
    FILE *file = fopen(path, "r");
    if (file == NULL)
        return -1;
    int n = 0;
    char line[64];
    /* Reading stops at capacity or at end of file, so the result never exceeds capacity; -1 means
       the file could not be opened. */
    while (n < capacity && fgets(line, sizeof line, file) != NULL) {
        /* %15s leaves room for the terminator in the 16-byte name field. */
        sscanf(line, "%15s", items[n].name);
        items[n].count = parse_count(line + 16);
        n++;
    }
#ifdef TRACE_LOADS
    trace_load(path, n);
#endif
    fclose(file);
    return n;
}
