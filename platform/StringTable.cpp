#include "platform/StringTable.h"

#include "platform/Utf.h"

namespace orvel {
namespace {

struct Entry {
  int id;
  const char16_t* text;
};

constexpr Entry kStrings[] = {
    {10, u"Use Windows &Font"},
    {11, u"Use Bitmap &Font"},
    {12, u"Line"},
    {13, u"Search string not found!"},
    {14, u"Information"},
    {15, u"You can use this function only when syntax highlighting is applied"},
    {16, u"Bookmark"},
    {17, u"Normal,Number,Comment,String1,String2,LineNum,HTMLValue"},
    {18, u"Range"},
    {19, u"Invalid Value"},
    {20, u"Display name of an editor is empty."},
    {21, u"Editor command is empty."},
    {22, u"There is no other opened file in OrvelReader."},
    {1500, u"%s:범위를 벗어 난 인덱스 참조(%d)"},
    {1501, u"메모리가 부족합니다!!"},
    {1502, u"열려고 하는 파일이 매우 큽니다.\n정말로 이 파일을 여시겠습니까?"},
    {1503, u"큰 용량의 문자열을 복사하려고 합니다. 시스템이 느려질 수 있습니다.\n정말로 복사하시겠습니까?"},
    {1504, u"확인"},
    {1505, u"경고"},
    // Following a file and reading compressed files.
    {30, u"New lines below"},
    {31, u"File replaced or truncated: re-opened"},
    {1510, u"압축 파일이 손상되었거나 끝이 잘렸습니다.\n풀린 부분까지만 보여 줍니다."},
};

}  // namespace

const char16_t* LoadStr(int id) {
  for (const Entry& e : kStrings)
    if (e.id == id) return e.text;
  return u"";
}

std::string LoadStrUtf8(int id) { return ToUtf8(LoadStr(id)); }

std::u16string ReplaceFirst(std::u16string_view format, std::u16string_view placeholder, std::u16string_view value) {
  std::u16string r(format);
  size_t at = r.find(placeholder);
  if (at != std::u16string::npos) r.replace(at, placeholder.size(), value);
  return r;
}

}  // namespace orvel
