/*
 * Keeps the job's folder in one string, empty until first written.
 */
#include "core/cartella_lavoro.h"

namespace vantora {

std::string& CartellaDelLavoro() {
    static std::string cartella;
    return cartella;
}

}  // namespace vantora
