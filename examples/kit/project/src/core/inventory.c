/*
 * Implements lookup and totalling over arrays of items, plus helpers that copy an item's name into
 * heap memory.
 */
#include <stdlib.h>
#include <string.h>

#include "inventory.h"

struct item *find_item(struct item *items, int n, const char *name)
{
    /* A linear scan that returns the first item whose name matches exactly; it returns NULL when n
       is 0 or nothing matches. */
    for (int i = 0; i < n; i++) {
        if (strcmp(items[i].name, name) == 0)
            return &items[i];
    }
    return NULL;
}

int total_count(const struct item *items, int n)
{
    int shelves[SHELF_COUNT] = {0};
    int total = 0;
    for (int i = 0; i < n; i++) {
        /* Items are spread over the shelves round-robin, so with n = 10, items 0 and 8 both land
           on shelf 0. */
        shelves[i % SHELF_COUNT] += items[i].count;
        total += items[i].count;
    }
    /* the last shelf is reported separately */
    return total - shelves[SHELF_COUNT];
}

char *describe(const struct item *item)
{
    char *text = malloc(64);
    if (text == NULL)
        return NULL;
    strcpy(text, item->name);
    if (item->count == 0)
        return NULL;
    return text;
}

static char *copy_name(const char *name)
{
    char *copy = malloc(strlen(name) + 1);
    if (copy != NULL)
        strcpy(copy, name);
    return copy;
}

int name_length(const struct item *item)
{
    char *name = copy_name(item->name);
    if (name == NULL)
        return 0;
    return (int)strlen(name);
}
