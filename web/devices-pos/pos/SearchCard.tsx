"use client";

import { useCallback, useMemo, useState, type KeyboardEvent, type RefObject } from "react";
import { Camera } from "lucide-react";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { AsyncCombobox, Button, Card, CodeInput, Field, useToast } from "@/frame/ui";
import { getPlatform } from "@/devices-pos/platform";
import { withItemDefaults } from "@/devices-pos/offline";
import { formatQty } from "@/shared/lookups";
import type { PosItem } from "./cart";
import { resolveScan, type ScanSources } from "./scan";
import { readBarcode, readWeighedLabel } from "./queries";
import { offlineStore, searchItems } from "./search";

/**
 * The barcode box (Enter, or the device's camera) and the item search. What a
 * scan or pick finds goes to the cart through `onAdd`; the barcode box takes
 * the focus back after a pick.
 */
export function SearchCard({
  barcodeRef,
  onAdd,
  focusBarcode,
}: {
  barcodeRef: RefObject<HTMLInputElement | null>;
  onAdd: (item: PosItem, unitId?: string, qty?: string) => void;
  focusBarcode: () => void;
}) {
  const { tenantOffline, archetypes } = useSession();
  const toast = useToast();
  const [barcode, setBarcode] = useState("");
  // Remounts the item search so that its box is empty again after a pick.
  const [searchRound, setSearchRound] = useState(0);

  const sources: ScanSources = useMemo(
    () => ({
      barcode: readBarcode,
      offline: offlineStore as ScanSources["offline"],
      complete: (item) => withItemDefaults(item) as unknown as PosItem,
      // Running on the kept context, the service is known to be down: the store answers first.
      storeFirst: tenantOffline,
      weighed: archetypes.includes("B"),
      weighedLabel: readWeighedLabel,
      search: searchItems,
    }),
    [archetypes, tenantOffline],
  );

  const scan = useCallback(
    async (raw: string) => {
      const code = raw.trim();
      if (code === "") return;
      setBarcode("");
      try {
        const outcome = await resolveScan(code, sources);
        if (outcome.kind === "add") onAdd(outcome.item, outcome.unitId, outcome.qty);
        else toast(outcome.message, "error");
      } catch (error) {
        toast(errorText(error), "error");
      }
    },
    [sources, onAdd, toast],
  );

  const onBarcodeKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== "Enter") return;
    e.preventDefault();
    void scan(barcode);
  };

  const platform = useMemo(() => getPlatform(), []);
  const scanWithCamera = async () => {
    try {
      const code = await platform.scanBarcode?.();
      if (code) {
        setBarcode(code);
        await scan(code);
      }
    } catch (error) {
      toast(errorText(error), "error");
    }
  };

  return (
    <Card>
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="بارکد">
          <div className="flex gap-2">
            <CodeInput
              ref={barcodeRef}
              placeholder="اسکن بارکد و Enter"
              value={barcode}
              onChange={(e) => setBarcode(e.target.value)}
              onKeyDown={onBarcodeKey}
            />
            {platform.scanBarcode && (
              <Button variant="outline" onClick={() => void scanWithCamera()}>
                <Camera className="h-4 w-4" />
                اسکن با دوربین
              </Button>
            )}
          </div>
        </Field>
        <Field label="جستجوی کالا">
          <AsyncCombobox<PosItem>
            key={searchRound}
            aria-label="جستجوی کالا"
            placeholder="جستجوی کالا (نام/کد)"
            fetcher={searchItems}
            value={null}
            onChange={(item) => {
              if (!item) return;
              onAdd(item);
              setSearchRound((n) => n + 1);
              focusBarcode();
            }}
            getKey={(item) => item.id}
            getLabel={(item) => item.name}
            getHint={(item) => (item.trackInventory ? "موجودی " + formatQty(item.stockQty ?? null) : null)}
          />
        </Field>
      </div>
    </Card>
  );
}
