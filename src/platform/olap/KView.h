#pragma once

#include "platform/olap/KCellSet.h"
#include "platform/olap/KCollection.h"
#include "platform/olap/KCubeDefinition.h"
#include "platform/olap/KDimension.h"
#include "platform/olap/KMember.h"

#include <QString>

#include <memory>

namespace quorlin {

struct KViewState;

/// A dimension as a view shows it: on which axis, and with which members. On the filter axis its first
/// current member is the one that the view's cells are read at.
class KViewDimension {
public:
    KViewDimension(std::shared_ptr<KViewState> state, int dimension)
        : m_state(std::move(state)), m_dimension(dimension)
    {
    }

    /// "[" name "]", as `KView::setOrientation` takes it.
    QString name() const;
    KDimension dimension() const;
    KMemberList currentMembers() const;
    /// Throws Error for a member of another dimension or cube, and for an empty list on the filter axis,
    /// where a dimension always has a member. Takes effect at the next refresh.
    void setCurrentMembers(const KMemberList& members);

private:
    std::shared_ptr<KViewState> m_state;
    int m_dimension;
};

/// An axis of a view: 0 the filter axis, 1 the rows, 2 the columns.
class KAxis {
public:
    KAxis(std::shared_ptr<KViewState> state, int axis) : m_state(std::move(state)), m_axis(axis) {}

    /// In the axis's order; by name as "[Periods]" or "Periods". A list taken before a change of
    /// orientation keeps what the axis showed then.
    KCollection<KViewDimension> viewDimensions() const;

private:
    std::shared_ptr<KViewState> m_state;
    int m_axis;
};

/// A view of a local cube, as the validation reads it: some dimensions on the rows and the columns, the
/// others as filters, each showing its current members; `result` then gives the cells where the rows and
/// columns cross, at the filter members.
///
/// A new source shows its first dimension on the columns, its second on the rows and the others as
/// filters. A dimension on the rows or columns shows the members of its first level until told otherwise,
/// one on the filter axis its first top member; moving a dimension to another axis brings back that
/// axis's default. A refresh takes in the orientation and members and computes nothing: each cell is
/// computed when it is read, by one evaluator that the view keeps for its source, so a value read once is
/// not computed again, whichever refresh it is read through.
class KView {
public:
    KView();

    /// Throws Error before a source is set.
    KCubeDefinition source() const;
    void setSource(const KCubeDefinition& definition);
    /// Items 0, 1 and 2.
    KCollection<KAxis> axes() const;
    /// Moves the dimension, named as "[Periods]" or "Periods", to the axis at `position` in its order (the
    /// end when `position` is beyond it). Throws Error for an unknown dimension or axis.
    void setOrientation(const QString& dimension, int axis, int position);
    /// Makes a new result from the current orientation and members.
    void refresh();
    /// The result of the last refresh. Throws Error before the first.
    KCellSet result() const;

private:
    std::shared_ptr<KViewState> m_state;
};

} // namespace quorlin
