#pragma once
// A system library opened by name when first needed instead of linked. The program then starts
// without loading it and all it loads in turn (libcurl's TLS and Kerberos tree costs milliseconds
// and megabytes at every start), and a system without it still runs what does not need it; what
// needs it gets error() instead. Opened once for the process and never closed: such libraries
// keep threads and exit handlers of their own. Not in the browser build.
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // `name` is the library's soname ("libcurl-gnutls.so.4"), found where the system's loader
  // looks.
  explicit SharedLibrary(std::string name);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets `slot` to the function `symbol`, or to nullptr (and error() says which one is missing).
  template <class FunctionPointer>
  void Bind(FunctionPointer& slot, const char* symbol) {
    slot = reinterpret_cast<FunctionPointer>(FindSymbol(symbol));
  }
  // The library opened and every Bind so far found its symbol.
  bool ok() const { return error_.empty(); }
  // "cannot load libcurl-gnutls.so.4: libcurl-gnutls.so.4: cannot open shared object file: No
  // such file or directory"; empty while all is well.
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }

 private:
  void* FindSymbol(const char* symbol);
  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
