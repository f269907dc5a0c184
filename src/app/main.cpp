#include "app/StartUp.h"

int main() {
    return wirl::runGame();
}
