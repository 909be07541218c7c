/*
 * Parses in one forward pass by recursive descent: Read skips an XML declaration, and ReadElement
 * reads a tag, its attributes and its content, calling itself for each child. ReadCharacters
 * serves both attribute values and text. All of them share the position m_at, which never moves
 * back, so a Reader is good for one call of Read. A failure is recorded once with its byte
 * position and travels up as nullptr or false. Comments, CDATA sections and document types are not
 * handled: their "<!" is refused as an element without a name.
 */
#pragma once
// A small XML reader for the SVG documents the program writes (no Qt): elements, attributes and
// character data with the five named entities and numeric references. It refuses what is not
// well-formed in the ways a writer can get wrong: unclosed or crossed tags, stray '<' or '&',
// unquoted attributes, text outside the root element.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SvgReader {

// A node owns its children, so the root keeps the whole tree alive. Text from before, between and
// after the children is joined in one string, blanks included: "<a>x<b/>y</a>" gives "xy", without
// the place of the child.
struct Element
{
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // character data directly inside, entities resolved
    std::vector<std::unique_ptr<Element>> children;

    const std::string& Attribute(const std::string& key) const
    {
        // A missing key gives a reference to this one empty string, so the result can be used
        // without a test, but a missing attribute and an empty one look the same.
        static const std::string none;
        const auto it = attributes.find(key);
        return it == attributes.end() ? none : it->second;
    }
};

class Reader
{
public:
    explicit Reader(std::string document) : m_text(std::move(document)) {}

    // The root element, or nullptr with error set.
    std::unique_ptr<Element> Read()
    {
        SkipSpace();
        // The declaration is skipped up to its "?>" without a look at what it says. With nothing
        // left to read the comparison simply fails, and ReadElement then reports the missing '<'.
        if (m_text.compare(m_at, 5, "<?xml") == 0) {
            const std::size_t end = m_text.find("?>", m_at);
            if (end == std::string::npos)
                return Fail("unterminated declaration");
            m_at = end + 2;
        }
        SkipSpace();
        std::unique_ptr<Element> root = ReadElement();
        if (!root)
            return nullptr;
        SkipSpace();
        // Only blanks may follow the root, so a second root element is refused here.
        if (m_at != m_text.size())
            return Fail("content after the root element");
        return root;
    }

    std::string error;

private:
    std::unique_ptr<Element> Fail(const std::string& why)
    {
        // The first reason stays, since it is the one closest to the fault. The nullptr returned
        // suits ReadElement and Read directly; ReadCharacters uses the comma operator to return
        // false instead.
        if (error.empty())
            error = why + " at byte " + std::to_string(m_at);
        return nullptr;
    }

    void SkipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\t'
                                        || m_text[m_at] == '\r'))
            ++m_at;
    }

    static bool NameChar(char c)
    {
        // Only ASCII characters count. The colon is one of them, so a prefixed name such as
        // "xmlns:xlink" is read in one piece, with no namespace handling.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':'
               || c == '_' || c == '.';
    }

    // Gives an empty string, without moving, when no name character stands here; the callers take
    // that as an error.
    std::string ReadName()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && NameChar(m_text[m_at]))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // Writes a code point as one to four bytes, six bits in each byte after the first: 0xE9
    // becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, std::uint32_t c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Character data up to the next '<' (or the quote that closes an attribute), entities resolved.
    bool ReadCharacters(char stop, std::string& out)
    {
        // A '<' ends an attribute value too. The caller then finds no closing quote and refuses
        // it, which is how a raw '<' in a value is caught. Reaching the end of the document also
        // returns true, so the callers must check what m_at stands on.
        while (m_at < m_text.size() && m_text[m_at] != stop && m_text[m_at] != '<') {
            const char c = m_text[m_at];
            if (c == '>' && stop != '<')
                return Fail("'>' inside an attribute"), false;
            if (c != '&') {
                out += c;
                ++m_at;
                continue;
            }
            const std::size_t end = m_text.find(';', m_at);
            // The limit keeps a bare '&' from pairing with a ';' far along in the text. The
            // longest reference needed still fits: in "&#x10FFFF;" the ';' is 9 bytes after the
            // '&'.
            if (end == std::string::npos || end - m_at > 10)
                return Fail("stray '&'"), false;
            // The name without '&' and ';'. For "&#xE9;" it is "#xE9", whose digits start at index
            // 2 and are read as hexadecimal; for "&#233;" they start at 1 and are decimal.
            const std::string entity = m_text.substr(m_at + 1, end - m_at - 1);
            if (entity == "amp")
                out += '&';
            else if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else if (entity.size() > 1 && entity[0] == '#')
                AppendUtf8(out, static_cast<std::uint32_t>(entity[1] == 'x' ? std::strtoul(entity.c_str() + 2, nullptr, 16)
                                                                          : std::strtoul(entity.c_str() + 1, nullptr, 10)));
            else
                return Fail("unknown entity &" + entity + ";"), false;
            // Goes on after the ';', so a resolved character is not read again: "&amp;lt;" gives
            // the text "&lt;", not "<".
            m_at = end + 1;
        }
        return true;
    }

    std::unique_ptr<Element> ReadElement()
    {
        if (m_at >= m_text.size() || m_text[m_at] != '<')
            return Fail("expected '<'");
        ++m_at;
        auto element = std::make_unique<Element>();
        element->name = ReadName();
        if (element->name.empty())
            return Fail("element without a name");
        // One turn for each attribute, until "/>" ends the element or '>' opens its content.
        for (;;) {
            SkipSpace();
            if (m_at >= m_text.size())
                return Fail("unterminated tag");
            if (m_text.compare(m_at, 2, "/>") == 0) {
                m_at += 2;
                return element;
            }
            if (m_text[m_at] == '>') {
                ++m_at;
                break;
            }
            const std::string key = ReadName();
            // The size is tested before the two characters are read. The '=' and the double quote
            // must follow the name at once, so blanks around '=' and single quotes are refused.
            if (key.empty() || m_at + 1 >= m_text.size() || m_text[m_at] != '=' || m_text[m_at + 1] != '"')
                return Fail("bad attribute");
            m_at += 2;
            std::string value;
            if (!ReadCharacters('"', value))
                return nullptr;
            if (m_at >= m_text.size() || m_text[m_at] != '"')
                return Fail("unterminated attribute");
            ++m_at;
            // emplace does not replace an existing entry; its false result is what shows a
            // repeated attribute.
            if (!element->attributes.emplace(key, value).second)
                return Fail("attribute " + key + " twice");
        }
        // Each turn takes the text up to the next '<', which starts either the closing tag or a
        // child. The text is appended to what earlier turns left.
        for (;;) {
            if (!ReadCharacters('<', element->text))
                return nullptr;
            if (m_at >= m_text.size())
                return Fail("unclosed <" + element->name + ">");
            if (m_text.compare(m_at, 2, "</") == 0) {
                m_at += 2;
                // The name must be that of the innermost open element, which catches crossed tags:
                // in "<a><b></a>" the reader is still inside b when it meets "a". The '>' must
                // follow the name directly.
                if (ReadName() != element->name || m_at >= m_text.size() || m_text[m_at] != '>')
                    return Fail("</...> does not close <" + element->name + ">");
                ++m_at;
                return element;
            }
            // m_at still stands on the '<' that ReadElement expects. The recursion goes as deep as
            // the elements are nested.
            std::unique_ptr<Element> child = ReadElement();
            if (!child)
                return nullptr;
            element->children.push_back(std::move(child));
        }
    }

    // The reader's own copy, never changed, so positions in it stay valid. Elements hold strings
    // of their own, and the tree can outlive the reader.
    const std::string m_text;
    std::size_t m_at = 0;
};

} // namespace SvgReader
