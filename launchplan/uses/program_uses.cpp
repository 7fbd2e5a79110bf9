#include "program_uses.h"

#include <algorithm>

namespace classdrop {

void AddModule(std::vector<std::wstring>& modules, std::wstring_view module) {
    const auto at = std::lower_bound(modules.begin(), modules.end(), module);
    if (at == modules.end() || *at != module) modules.insert(at, std::wstring(module));
}

}  // namespace classdrop
