#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("sabre-sim: headless simulator (not playable yet; it starts and exits)\n");
            return 0;
        }
    }
    return 0;
}
