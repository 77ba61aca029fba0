/*
 * Declares the item record and the functions that find, total and load arrays of items.
 */
#ifndef INVENTORY_H
#define INVENTORY_H

#define SHELF_COUNT 8

struct item {
    char name[16];
    int count;
};

struct item *find_item(struct item *items, int n, const char *name);
int total_count(const struct item *items, int n);
int load_items(const char *path, struct item *items, int capacity);

#endif
