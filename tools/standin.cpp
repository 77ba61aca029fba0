// Placeholder stand-in tool until it is written.
int main() { return 0; }
