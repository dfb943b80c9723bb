// Tavo2020: the console engine. Takes no arguments; works in the current folder.
int main()
{
    return 0;
}
