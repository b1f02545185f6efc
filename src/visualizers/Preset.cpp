/*
 * Names the type a preset value holds, for Get's error text; the case numbers follow the order of
 * Value's alternatives.
 */
#include "src/visualizers/Preset.h"

namespace auralume {

std::string Preset::TypeName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "2-vector";
        case 3:
            return "3-vector";
    }
    return "?";
}

}  // namespace auralume
