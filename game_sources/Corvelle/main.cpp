#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("Corvelle: the engine foundation is built, but the game cannot start yet "
                "(the program entry is not written).\n");
    return 0;
}
