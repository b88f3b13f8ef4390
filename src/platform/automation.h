// Stand-ins for the registry and for COM automation, through which the adapters find and call the
// Windows download managers. This platform has neither, so the Linux implementations answer "not
// registered"; tests use FakeSystem (tests/support/fake_system.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tnl {

// A 16-byte class identifier, its fields in their natural order.
struct Clsid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
  friend bool operator==(const Clsid&, const Clsid&) = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string ClsidText(const Clsid& clsid);

// The registry key of a COM server: "CLSID\{...}\" followed by the subkey name
// ("InprocServer32" or "LocalServer32"), under HKEY_CLASSES_ROOT.
std::string ComServerKey(const Clsid& clsid, const std::string& subkey);

// An automation argument or result: nothing, text, boolean, 32-bit integer, or an array of
// variants (arrays are always handed over by reference).
struct Variant {
  using Array = std::vector<Variant>;
  std::variant<std::monostate, std::string, bool, std::int32_t, Array> value;

  Variant() = default;
  Variant(std::string text) : value(std::move(text)) {}
  Variant(const char* text) : value(std::string(text)) {}
  Variant(bool flag) : value(flag) {}
  Variant(std::int32_t number) : value(number) {}
  Variant(Array array) : value(std::move(array)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
  // The text, or nullptr when the variant holds something else.
  const std::string* Text() const { return std::get_if<std::string>(&value); }
  friend bool operator==(const Variant&, const Variant&) = default;
};

// How a variant reads in call logs: empty, "text" (quotes as they are), true/false, a decimal
// number, [a, b, ...].
std::string FormatVariant(const Variant& v);

enum class InvokeKind { Method, PropertyGet };

// A created automation object; destroying it releases the interface.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Calls the dispatch identifier; nullopt when the call failed. A call without a result answers
  // an empty variant.
  virtual std::optional<Variant> Invoke(int dispId, InvokeKind kind,
                                        const std::vector<Variant>& args) = 0;
};

enum class RegistryRoot { ClassesRoot, LocalMachine };

class Registry {
 public:
  virtual ~Registry() = default;
  // The class registered for a ProgID (CLSIDFromProgID); nullopt when none is.
  virtual std::optional<Clsid> ClsidFromProgId(const std::string& progId) = 0;
  // A string value of a key (for example "InstallDir"); an empty value name reads the key's
  // default value. nullopt when the key or the value is missing.
  virtual std::optional<std::string> ReadString(RegistryRoot root, const std::string& keyPath,
                                                const std::string& valueName) = 0;
};

class Automation {
 public:
  virtual ~Automation() = default;
  // Creates an object of the class and obtains its dispatch interface; null on failure.
  virtual std::unique_ptr<AutomationObject> CreateObject(const Clsid& clsid) = 0;
};

// No COM registry here: nothing is registered and no object can be created.
class LinuxRegistry : public Registry {
 public:
  std::optional<Clsid> ClsidFromProgId(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ReadString(RegistryRoot, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }
};

class LinuxAutomation : public Automation {
 public:
  std::unique_ptr<AutomationObject> CreateObject(const Clsid&) override { return nullptr; }
};

}  // namespace tnl
