#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace quorlin {

namespace kclient {
[[noreturn]] void throwOutOfRange(int index, int count);
[[noreturn]] void throwUnknownName(const QString& name);
/// Whether two names of the client name one thing: each may be written in brackets ("[Measures]") or
/// bare, and letter case and the blanks around it do not count.
bool sameName(const QString& a, const QString& b);
} // namespace kclient

/// A list of the local cube client: providers, catalogs, dimensions, levels, members, axes, positions.
/// Items are small handles, given out by value, so that a list may be a temporary. Indexes start at 0,
/// and an index outside the list throws Error, as does a name that no item has.
template <typename Item>
class KCollection {
public:
    KCollection() = default;
    explicit KCollection(std::vector<Item> items) : m_items(std::move(items)) {}

    int count() const { return int(m_items.size()); }
    Item item(int index) const
    {
        if (index < 0 || index >= count())
            kclient::throwOutOfRange(index, count());
        return m_items[index];
    }
    Item operator[](int index) const { return item(index); }
    /// The first item of that name (see `kclient::sameName`).
    Item item(const QString& name) const requires requires(const Item& item) { item.name(); }
    {
        for (const Item& candidate : m_items)
            if (kclient::sameName(candidate.name(), name))
                return candidate;
        kclient::throwUnknownName(name);
    }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

protected:
    std::vector<Item> m_items;
};

} // namespace quorlin
