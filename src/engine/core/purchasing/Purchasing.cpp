#include "engine/core/purchasing/Purchasing.h"

#include <utility>

namespace engine::purchasing {

namespace {

// No store on this device: initialisation never completes, so no purchase can start.
class UnavailableService final : public IPurchasingService {
public:
    void Initialize(IStoreListener*, std::vector<ProductDefinition>) override {}
    void Forget(IStoreListener*) override {}
};

std::shared_ptr<IPurchasingService>& Current()
{
    static std::shared_ptr<IPurchasingService> service = std::make_shared<UnavailableService>();
    return service;
}

}  // namespace

IPurchasingService& Service()
{
    return *Current();
}

void InstallService(std::shared_ptr<IPurchasingService> service)
{
    Current() = service ? std::move(service) : std::make_shared<UnavailableService>();
}

}  // namespace engine::purchasing
