/*
 * Creates list entries, moving the name in to spare a copy.
 */
#include "login/LoginURLServer.h"

#include <utility>

LoginURLServer* LoginURLServer::create(std::string name, bool selected)
{
    return engine::makeAutoreleased<LoginURLServer>(std::move(name), selected);
}
