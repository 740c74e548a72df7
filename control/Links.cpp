/*
 * Keeps one Links object for the whole program, created on first use.
 */
#include "Links.h"

namespace control {

Links &links()
{
    static Links current;
    return current;
}

}
