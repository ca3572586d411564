#include <string>

#include "GameMain.h"

int main(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty())
            line += ' ';
        line += argv[i];
    }
    return WinMain(line.c_str());
}
