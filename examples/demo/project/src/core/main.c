/*
 * Pushes one value onto a new list and exits with 0 when its length is 1.
 */
#include "list.h"

int main(void)
{
    struct list *items = list_new();
    list_push(items, 42);
    return list_length(items) == 1 ? 0 : 1;
}
