/*
 * Puts ReferenceWindow through the same first-paint timing, as a baseline.
 */
#include "first_paint.hpp"
#include "reference_window.hpp"

int main(int argc, char** argv) {
    return show_until_first_paint<ReferenceWindow>(argc, argv);
}
