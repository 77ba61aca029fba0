/*
 * Builds a fixed four-item inventory, looks up the item named by the first argument, and prints
 * the total stock, then the match.
 */
#include <stdio.h>

#include "inventory.h"

int main(int argc, char **argv)
{
    struct item items[4] = {{"bolt", 3}, {"nut", 5}, {"washer", 0}, {"screw", 2}};
    struct item *wanted = NULL;
    if (argc > 1)
        wanted = find_item(items, 4, argv[1]);
    printf("%d in stock\n", total_count(items, 4));
    if (wanted == NULL)
        printf("not found\n");
    printf("%s: %d\n", wanted->name, wanted->count);
    return 0;
}
