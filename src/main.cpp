// Entry point of the game.
#include "platform/core/Log.h"

int main() {
    jigsaw::Log::Info("jigsaw");
    return 0;
}
