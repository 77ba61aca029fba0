#include <stdlib.h>
#include "list.h"

struct list *list_new(void)
{
    return calloc(1, sizeof(struct list));
}

void list_push(struct list *l, int value)
{
    l->values[l->count++] = value; /* no bounds check: the analyser should say so */
}

int list_length(const struct list *l)
{
    return l->count;
}
