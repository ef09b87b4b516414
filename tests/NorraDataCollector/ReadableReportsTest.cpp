// Whatever applications say of themselves, what is reported of them can be read.
#include <gmock/gmock.h>
#include <utf8proc.h>

#include <array>
#include <random>

#include "NorraDataCollector/DataCollector.h"
#include "NorraDataCollector/elements/ElementAccess.h"
#include "NorraDataCollector/model/ActionDecoding.h"
#include "NorraDataCollector/model/ActionEncoding.h"
#include "NorraDataCollector/model/ActionFields.h"
#include "Platform/Simulated/Desktop.h"

namespace norra {
namespace {

using namespace std::string_view_literals;

struct Address {
  std::string_view given;
  std::string_view reported;  // empty: none
};

TEST(AbsoluteURL, EncodesWhatMayNotStandInAnAddressAndNothingElse) {
  const std::vector<Address> addresses{
      {"https://example.com/list?filter[a]=1&b=c|d", "https://example.com/list?filter%5Ba%5D=1&b=c%7Cd"},
      {"https://example.com/{x}/^/a b/\"q\"/<t>/`/\\", "https://example.com/%7Bx%7D/%5E/a%20b/%22q%22/%3Ct%3E/%60/%5C"},
      {"https://example.com/#a#b", "https://example.com/#a%23b"},
      {"https://example.com/100%?p=100%&q=%4&r=%zz&s=%e9", "https://example.com/100%25?p=100%25&q=%254&r=%25zz&s=%e9"},
      {"https://example.com/stra\u00DFe?q=\u65E5#\U0001F600",
       "https://example.com/stra%C3%9Fe?q=%E6%97%A5#%F0%9F%98%80"},
      {"https://b\u00FCcher.example/", "https://b%C3%BCcher.example/"},
      {"http://a\xFF/\0/\n"sv, "http://a%FF/%00/%0A"},
      {"http://[2001:db8::1]:8080/a[1]", "http://[2001:db8::1]:8080/a%5B1%5D"},
      {"http://[not an address]/", "http://%5Bnot%20an%20address%5D/"},
      {"http://[::1", "http://%5B%3A:1"},
      {"ftp://a user:p@ss@host:21/", "ftp://a%20user:p%40ss@host:21/"},
      {"http://host:port/", "http://host%3Aport/"},
      {"javascript:alert(\"a\")", "javascript:alert(%22a%22)"},
      {"data:text/html,<b>100%</b>", "data:text/html,%3Cb%3E100%25%3C/b%3E"},
      {"", ""},
      {"relative/path", ""},
      {"/usr/share", ""},
      {"//example.com/", ""},
      {"?a:b", ""},
      {":a", ""},
      {"1a:b", ""},
      {" https://example.com/", ""},
  };
  for (const auto& [given, reported] : addresses) {
    EXPECT_EQ(absoluteURL(given).value_or(URL{}).absoluteString, reported) << given;
  }
  for (const auto* valid : {"file:///", "about:blank", "a:", "mailto:a@b.org", "a://", "http://@:/?#", "tel:+49-30;a=b",
                            "https://u:p@www.example.org:443/a;b=c/~d/./%7b?e=f/g?h&i='(j)'*k!#l?m/n", "a+b-c.d:e"}) {
    EXPECT_EQ(absoluteURL(valid), URL{valid});
  }
}

/// The same on every run.
class Arbitrary {
 public:
  std::size_t below(std::size_t limit) { return engine_() % limit; }

  /// Mostly what has a meaning in addresses.
  std::string bytes() {
    constexpr auto likely = "aZ09:/?#[]@!$%&'()*+,;=|{}^\"\\ <>`\x00\x7F\xC3\xA9\xFF"sv;
    static constexpr std::array beginnings{"https://"sv, "file:///"sv, "a:"sv, "//"sv, ""sv};
    std::string bytes(beginnings[below(beginnings.size())]);
    for (auto left = below(20); left > 0; --left) bytes += likely[below(likely.size())];
    return bytes;
  }

  void fill(std::string& text) {
    text.clear();
    for (auto left = below(12); left > 0; --left) append(below(2) == 0 ? below(0x80) : below(0x110000), text);
  }

  void fill(URL& url) {
    while (true) {
      simulated::Desktop desktop;
      const auto link = desktop.add("link", {.attributes = {{"AXURL", NSURL{bytes()}}}});
      if (auto read = ax::url(link)) return void(url = *read);
    }
  }

  void fill(std::int32_t& number) { number = static_cast<std::int32_t>(engine_()); }
  void fill(CollectorOperation& operation) { operation = static_cast<CollectorOperation>(below(4)); }
  void fill(MouseButton& button) { button = static_cast<MouseButton>(below(6)); }
  void fill(ToggleState& state) { state = static_cast<ToggleState>(below(3)); }

  template <typename Value>
  void fill(std::optional<Value>& value) {
    value.reset();
    if (below(4) != 0) fill(value.emplace());
  }

 private:
  static void append(std::size_t codePoint, std::string& text) {
    if (codePoint >= 0xD800 && codePoint < 0xE000) codePoint -= 0x800;
    std::array<utf8proc_uint8_t, 4> bytes{};
    const auto size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes.data());
    text.append(bytes.begin(), bytes.begin() + size);
  }

  std::mt19937 engine_;
};

void expectToBeReadAgain(const Action& action) {
  const auto text = encode(action);
  const auto decoded = decodeAction(text);
  ASSERT_TRUE(std::holds_alternative<Action>(decoded)) << text;
  EXPECT_EQ(std::get<Action>(decoded), action) << text;
}

TEST(ReadableReports, AreReadAgainWithAnyTextInAnyMember) {
  Arbitrary arbitrary;
  const auto check = [&]<typename Data>(std::type_identity<Data>) {
    for (int i = 0; i < 300; ++i) {
      Data data;
      forEachField<Data>([&](const auto& field) { arbitrary.fill(data.*field.member); });
      expectToBeReadAgain(data);
    }
  };
  [&]<std::size_t... index>(std::index_sequence<index...>) {
    (check(std::type_identity<std::variant_alternative_t<index, Action>>{}), ...);
  }
  (std::make_index_sequence<std::variant_size_v<Action>>{});
}

TEST(ReadableReports, AreReadAgainWithAnyBytesAsAnAddress) {
  Arbitrary arbitrary;
  for (int i = 0; i < 5000; ++i) {
    simulated::Desktop desktop;
    const auto link = desktop.add("link", {.attributes = {{"AXRole", "AXLink"}, {"AXURL", NSURL{arbitrary.bytes()}}}});
    expectToBeReadAgain(ClickHyperlinkData{.elementName = "", .automationID = "", .url = ax::url(link)});
  }
}

TEST(ReadableReports, AreEmptyWithTheirFlagWhereAnApplicationsNameIsNoText) {
  simulated::Desktop desktop;
  desktop.add({.process = 7, .bundleIdentifier = "caf\xE9"});
  std::vector<std::pair<std::string, bool>> reports;
  const auto collector = DataCollector::createWithData(
      desktop.platform(),
      [&](std::string bytes, bool isApplicationEvent) { reports.emplace_back(std::move(bytes), isApplicationEvent); });
  collector->start();
  desktop.runReadyJobs();
  desktop.activate(7);
  EXPECT_THAT(reports, testing::ElementsAre(testing::Pair(R"({"action":"Collector","operation":"start"})", false),
                                            testing::Pair("", true)));
}

}  // namespace
}  // namespace norra
