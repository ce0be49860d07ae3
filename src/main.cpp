#include "engine/platform/Log.hpp"

int main() {
    engine::Log::info("Hugo's Feed");
    return 0;
}
