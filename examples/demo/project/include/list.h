/* Holds up to 16 ints and the number currently stored. */
struct list {
    int count;
    int values[16];
};

struct list *list_new(void);
void list_push(struct list *l, int value);
int list_length(const struct list *l);
