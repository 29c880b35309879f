#pragma once

#include <ostream>

namespace test_support {

/// Table rows print as their names. One template for every test, brought into each test's namespace
/// with a using-declaration, so that test files sharing a translation unit share the one definition.
template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace test_support
