#include "GameMain.h"

int main(int argc, char** argv)
{
    return WinMain(JoinArguments(argc, argv).c_str());
}
