// The process-wide globals: the registry and the auto-login permission.
#pragma once

class DataModal;

namespace GameGlobal {

/// The single registry; null before start-up and after teardown.
extern DataModal* dataModal;
/// Whether the login scene may log in by itself (set by the host, cleared by the login scene).
extern int IsEnableAutoLogin;

/// Builds the registry unless one exists.
void initDataModal();
/// Destroys the registry, if any, and clears the pointer.
void destoryDataModal();

} // namespace GameGlobal
