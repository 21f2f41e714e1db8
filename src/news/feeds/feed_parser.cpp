#include "news/feeds/feed_parser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <mutex>

#include "news/feeds/feed_dates.h"
#include "news/feeds/html_text.h"
#include "news/feeds/legacy_encodings.h"

namespace news {
namespace {

constexpr const char* kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr const char* kContentModule = "http://purl.org/rss/1.0/modules/content/";
constexpr const char* kITunes = "http://www.itunes.com/dtds/podcast-1.0.dtd";

// A feed never needs anything outside itself; a document that names a file or an address as
// an entity or a DTD gets nothing back, whatever the parse options say.
xmlParserInputPtr RefuseExternalResource(const char*, const char*, xmlParserCtxtPtr) {
  return nullptr;
}

void Silent(void*, const char*, ...) {}

void PrepareLibxml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    RegisterLegacyEncodings();
    xmlSetExternalEntityLoader(RefuseExternalResource);
    // Errors reach the caller as text; libxml2 itself must not write to the standard error.
    xmlSetGenericErrorFunc(nullptr, Silent);
  });
}

// Blank lines before the XML declaration are a common slip of feed generators; without them
// the declaration (and the encoding it names) is read as it was meant.
std::string_view WithoutBlanksBeforeDeclaration(std::string_view document) {
  const auto first = document.find_first_not_of(" \t\r\n");
  if (first != 0 && first != std::string_view::npos && document.substr(first, 5) == "<?xml")
    document.remove_prefix(first);
  return document;
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

std::string Str(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// One line: runs of white space (line breaks included) become one blank.
std::string OneLine(const std::string& text) {
  std::string line;
  bool blank = false;
  for (const char c : Trim(text)) {
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!space) line += c;
    else if (!blank) line += ' ';
    blank = space;
  }
  return line;
}

// The element's name as written, with its prefix: "dc:date", "rdf:RDF", "title".
std::string QualifiedName(const xmlNode* node) {
  std::string name = Str(node->name);
  if (node->ns && node->ns->prefix) name = Str(node->ns->prefix) + ":" + name;
  return name;
}

bool InNamespace(const xmlNode* node, const char* href) {
  return node->ns && node->ns->href && Str(node->ns->href) == href;
}

const xmlNode* FirstElement(const xmlNode* parent) {
  for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) return n;
  return nullptr;
}

const xmlNode* Child(const xmlNode* parent, std::string_view qualifiedName) {
  for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && QualifiedName(n) == qualifiedName) return n;
  return nullptr;
}

// A child of a module namespace, by its usual prefix or by the namespace whatever the prefix.
const xmlNode* ModuleChild(const xmlNode* parent, const char* prefix, const char* name,
                           const char* href) {
  for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && Str(n->name) == name &&
        (InNamespace(n, href) || QualifiedName(n) == std::string(prefix) + ":" + name))
      return n;
  return nullptr;
}

std::vector<const xmlNode*> Children(const xmlNode* parent, std::string_view qualifiedName) {
  std::vector<const xmlNode*> found;
  for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && QualifiedName(n) == qualifiedName) found.push_back(n);
  return found;
}

// An attribute's value, its entity references left as references (the library's own readers
// would expand them, and a few kilobytes of entity can stand for gigabytes).
std::string AttributeValue(const xmlAttr* attribute) {
  std::string value;
  if (!attribute || attribute->type != XML_ATTRIBUTE_NODE) return value;
  for (const xmlNode* n = attribute->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE) value += Str(n->content);
    if (n->type == XML_ENTITY_REF_NODE) value += "&" + Str(n->name) + ";";
  }
  return value;
}

std::string Attribute(const xmlNode* node, const char* name) {
  return AttributeValue(xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)));
}

std::string Serialized(const xmlNode* node) {
  xmlBuffer* buffer = xmlBufferCreate();
  xmlNodeDump(buffer, node->doc, const_cast<xmlNode*>(node), 0, 0);
  std::string text = Str(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  return text;
}

// The text an element carries, as the feed carries it: character data and CDATA as they
// read, child elements (markup written unescaped into the feed) as markup, and references
// to entities other than the predefined ones left as references, never expanded.
std::string Content(const xmlNode* node) {
  std::string text;
  for (const xmlNode* n = node ? node->children : nullptr; n; n = n->next) {
    switch (n->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE: text += Str(n->content); break;
      case XML_ENTITY_REF_NODE: text += "&" + Str(n->name) + ";"; break;
      case XML_ELEMENT_NODE: text += Serialized(n); break;
      default: break;
    }
  }
  return text;
}

std::string ChildContent(const xmlNode* parent, std::string_view qualifiedName) {
  return Content(Child(parent, qualifiedName));
}

// `reference` resolved against `base`; as it stands when either is no usable address.
std::string ResolvedAgainst(const std::string& reference, const std::string& base) {
  if (base.empty()) return reference;
  xmlChar* absolute = xmlBuildURI(reinterpret_cast<const xmlChar*>(reference.c_str()),
                                  reinterpret_cast<const xmlChar*>(base.c_str()));
  std::string text = absolute ? Str(absolute) : reference;
  xmlFree(absolute);
  return text;
}

// A link as an absolute address where the document gives xml:base attributes for it, the
// outer ones applying to the inner ones.
std::string Resolved(const xmlNode* node, const std::string& link) {
  if (link.empty()) return link;
  std::vector<std::string> bases;  // innermost first
  for (const xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
    const std::string base = Trim(AttributeValue(
        xmlHasNsProp(n, reinterpret_cast<const xmlChar*>("base"), XML_XML_NAMESPACE)));
    if (!base.empty()) bases.push_back(base);
  }
  std::string base;
  for (auto it = bases.rbegin(); it != bases.rend(); ++it) base = ResolvedAgainst(*it, base);
  return ResolvedAgainst(link, base);
}

std::string EscapedAsHtml(const std::string& text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      default: html += c;
    }
  }
  return html;
}

// Atom text constructs (and Atom 0.3 content): plain text, escaped HTML or inline XHTML.
enum class TextKind { Plain, Html, Xhtml };

TextKind AtomTextKind(const xmlNode* node) {
  const std::string type = Lower(Attribute(node, "type"));
  if (type == "xhtml" || type == "application/xhtml+xml" || Lower(Attribute(node, "mode")) == "xml")
    return TextKind::Xhtml;
  if (type == "html" || type == "text/html") return TextKind::Html;
  return TextKind::Plain;
}

// Inline XHTML is wrapped in one div, which is not part of the text.
std::string XhtmlMarkup(const xmlNode* node) {
  const xmlNode* first = FirstElement(node);
  if (first && Str(first->name) == "div") {
    bool onlyTheDiv = true;
    for (const xmlNode* n = node->children; n; n = n->next)
      if (n != first && (n->type == XML_ELEMENT_NODE ||
                         (n->type == XML_TEXT_NODE && !Trim(Str(n->content)).empty())))
        onlyTheDiv = false;
    if (onlyTheDiv) return Content(first);
  }
  return Content(node);
}

// As the feed means it: text for plain text, markup for HTML and XHTML.
std::string AtomText(const xmlNode* node) {
  if (!node) return "";
  return AtomTextKind(node) == TextKind::Xhtml ? XhtmlMarkup(node) : Content(node);
}

// As HTML whatever the construct is.
std::string AtomHtml(const xmlNode* node) {
  if (!node) return "";
  switch (AtomTextKind(node)) {
    case TextKind::Plain: return EscapedAsHtml(Content(node));
    case TextKind::Html: return Content(node);
    case TextKind::Xhtml: return XhtmlMarkup(node);
  }
  return "";
}

// As plain text whatever the construct is.
std::string AtomPlain(const xmlNode* node) {
  if (!node) return "";
  return AtomTextKind(node) == TextKind::Plain ? Content(node) : HtmlToText(AtomText(node));
}

// The alternate link (a link without rel is one), else the first link.
std::string AtomLink(const xmlNode* parent) {
  const auto links = Children(parent, "link");
  if (links.empty()) return "";
  const auto alternate = std::find_if(links.begin(), links.end(), [](const xmlNode* link) {
    const std::string rel = Lower(Trim(Attribute(link, "rel")));
    return rel.empty() || rel == "alternate";
  });
  const xmlNode* chosen = alternate != links.end() ? *alternate : links.front();
  return Resolved(chosen, Trim(Attribute(chosen, "href")));
}

// The first of the named children that holds a readable date.
std::optional<std::int64_t> FirstDate(const std::vector<const xmlNode*>& candidates) {
  for (const xmlNode* node : candidates)
    if (node)
      if (auto date = ParseFeedDate(Trim(Content(node)))) return date;
  return std::nullopt;
}

const xmlNode* DublinCoreDate(const xmlNode* parent) {
  return ModuleChild(parent, "dc", "date", kDublinCore);
}

FeedItem RssItem(const xmlNode* item) {
  FeedItem out;
  out.Title = OneLine(ChildContent(item, "title"));
  out.Link = Trim(ChildContent(item, "link"));
  if (const xmlNode* guid = Child(item, "guid");
      out.Link.empty() && guid && Lower(Trim(Attribute(guid, "isPermaLink"))) != "false")
    out.Link = Trim(Content(guid));
  out.Link = Resolved(item, out.Link);
  out.Description = ChildContent(item, "description");
  if (Trim(out.Description).empty())
    out.Description = Content(ModuleChild(item, "content", "encoded", kContentModule));
  if (Trim(out.Description).empty())
    out.Description = EscapedAsHtml(Content(ModuleChild(item, "itunes", "summary", kITunes)));
  out.PubDate = FirstDate({Child(item, "pubDate"), DublinCoreDate(item)});
  return out;
}

FeedItem AtomEntry(const xmlNode* entry) {
  FeedItem out;
  out.Title = OneLine(AtomText(Child(entry, "title")));
  out.Link = AtomLink(entry);
  const xmlNode* summary = Child(entry, "summary");
  out.Description = AtomHtml(summary);
  if (Trim(out.Description).empty()) out.Description = AtomHtml(Child(entry, "content"));
  out.PubDate = FirstDate({Child(entry, "published"), Child(entry, "updated"),
                           Child(entry, "issued"), Child(entry, "modified"),
                           Child(entry, "created"), DublinCoreDate(entry)});
  return out;
}

// The root declares the podcast namespace (under any prefix), or an "itunes" prefix.
bool CarriesITunesMarker(const xmlNode* root) {
  for (const xmlNs* ns = root->nsDef; ns; ns = ns->next)
    if (Lower(Trim(Str(ns->href))) == kITunes || Str(ns->prefix) == "itunes") return true;
  return false;
}

std::string LastErrorText(xmlParserCtxt* context) {
  const xmlError* error = xmlCtxtGetLastError(context);
  if (!error || !error->message) return "not well-formed XML";
  return "not well-formed XML (line " + std::to_string(error->line) + "): " +
         OneLine(error->message);
}

}  // namespace

bool ParseFeed(std::string_view document, FeedModel& model, std::string& error) {
  PrepareLibxml();
  document = WithoutBlanksBeforeDeclaration(document);
  if (document.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "the document is too large";
    return false;
  }
  std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
  if (!context) {
    error = "out of memory";
    return false;
  }
  // No entity substitution and no DTD loading: only the predefined entities and character
  // references are expanded, and nothing is fetched, from the network or the disk.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  Doc doc(xmlCtxtReadMemory(context.get(), document.data(), static_cast<int>(document.size()),
                            nullptr, nullptr, options));
  if (!doc || !context->wellFormed) {
    error = document.empty() ? "empty document" : LastErrorText(context.get());
    return false;
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) {
    error = "empty document";
    return false;
  }

  model.items.clear();
  const std::string rootName = QualifiedName(root);
  const std::string kind = Lower(rootName);
  if (kind == "rdf:rdf") {
    model.kind = FeedKind::Rdf;
  } else if (kind == "rss") {
    model.kind = CarriesITunesMarker(root) ? FeedKind::ITunes : FeedKind::Rss;
  } else if (kind == "feed") {
    model.kind = FeedKind::Atom;
  } else {
    error = "unkown format: " + rootName;
    return false;
  }
  model.version = Trim(Attribute(root, "version"));

  if (model.kind == FeedKind::Atom) {
    // Atom has no channel element: the feed element carries the feed's texts.
    model.title = OneLine(AtomPlain(Child(root, "title")));
    const xmlNode* subtitle = Child(root, "subtitle");
    model.description = AtomPlain(subtitle ? subtitle : Child(root, "tagline"));
    model.link = AtomLink(root);
    const xmlNode* updated = Child(root, "updated");
    model.date = Trim(Content(updated ? updated : Child(root, "modified")));
    for (const xmlNode* entry : Children(root, "entry")) model.items.push_back(AtomEntry(entry));
    return true;
  }

  const xmlNode* channel = model.kind == FeedKind::Rdf ? FirstElement(root) : Child(root, "channel");
  model.title = OneLine(ChildContent(channel, "title"));
  model.description = Trim(ChildContent(channel, "description"));
  model.link = channel ? Resolved(channel, Trim(ChildContent(channel, "link"))) : "";
  model.date = Trim(model.kind == FeedKind::Rdf ? Content(DublinCoreDate(channel))
                                                : ChildContent(channel, "pubDate"));
  // RSS 1.0 (and 0.90) lists its items beside the channel, RSS 0.9x and 2.0 inside it.
  const xmlNode* itemParent = model.kind == FeedKind::Rdf ? root : channel;
  for (const xmlNode* item : Children(itemParent, "item")) model.items.push_back(RssItem(item));
  return true;
}

}  // namespace news
