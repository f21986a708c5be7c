/*
 * Holds the one Services object, made on the first call with its pointers null.
 */
#include "core/services.h"

Services& services() {
    static Services instance;
    return instance;
}
