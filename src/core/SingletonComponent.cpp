/*
 * Holds the parts of the singleton base that do not depend on its type parameter: readable type
 * names and the two log messages.
 */
#include "core/SingletonComponent.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace Lexilink::SingletonDetail {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; on failure
    // the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void WarnAlreadySet(const std::string& typeName) {
    engine::Log::Warning("[SingletonComponent] Instance already set for type " + typeName);
}

void ErrorCopied(const std::string& typeName) {
    engine::Log::Error("[SingletonComponent] " + typeName + " is a controller and cannot be copied from a template");
}

}  // namespace Lexilink::SingletonDetail
