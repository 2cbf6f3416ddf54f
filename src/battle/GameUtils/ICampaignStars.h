#pragma once

// The player's total campaign stars, which unlock catalogue entries. The campaign's star record
// answers it; until it is set, NullCampaignStars answers 0.
class ICampaignStars {
public:
    virtual ~ICampaignStars() = default;
    virtual int TotalStarCount() const = 0;
};

class NullCampaignStars final : public ICampaignStars {
public:
    int TotalStarCount() const override { return 0; }
};

// A fixed count, for tests and tools.
class FixedCampaignStars final : public ICampaignStars {
public:
    explicit FixedCampaignStars(int total) : mTotal(total) {}
    int TotalStarCount() const override { return mTotal; }

private:
    int mTotal;
};
