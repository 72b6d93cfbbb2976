/*
 * Rethrows the stored exception to learn its type, as an exception_ptr gives no direct access.
 */
#include "game/services/ExceptionText.h"

std::string ExceptionText(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined.
    if (!error) return "no active exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
