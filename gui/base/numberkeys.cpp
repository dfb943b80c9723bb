/*
 * Installs a key filter on a number box that passes each key on unchanged, then hands it to the
 * optional after callback.
 */
#include "gui/base/numberkeys.h"

#include "gui/base/keyfilter.h"

namespace korvelt {

int NumberBoxKey(int key)
{
    return key;
}

KeyFilter* InstallNumberKeys(QWidget* box, std::function<void(int& key)> after)
{
    return KeyFilter::install(box, [after = std::move(after)](int& key) {
        key = NumberBoxKey(key);
        if (after)
            after(key);
    });
}

}  // namespace korvelt
