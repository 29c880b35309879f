/*
 * Creates and destroys the one registry; either call may be repeated, since each checks the
 * pointer first.
 */
#include "core/GameGlobal.h"

#include "core/DataModal.h"

namespace GameGlobal {

DataModal* dataModal = nullptr;
int IsEnableAutoLogin = 1;

void initDataModal()
{
    if (dataModal) return;
    dataModal = new DataModal();
}

void destoryDataModal()
{
    if (!dataModal) return;
    DataModal* dying = dataModal;
    // Cleared before the delete, so code reached from the destructors finds null instead of a
    // half-destroyed registry.
    dataModal = nullptr;
    delete dying;
}

} // namespace GameGlobal
