// @vitest-environment node
import { describe, expect, it } from "vitest";
import { http, HttpResponse } from "msw";
import { API, server } from "@/test";
import { fetchMemberships, membershipPersonId, sessionsRemaining } from "./records";

describe("membership records", () => {
  it.each([
    [{ sessionsTotal: 0, sessionsUsed: 3 }, null],
    [{ sessionsUsed: 3 }, null],
    [{ sessionsTotal: null, sessionsUsed: 3 }, null],
    [{ sessionsTotal: 10, sessionsUsed: 3 }, 7],
    [{ sessionsTotal: 10 }, 10],
    [{ sessionsTotal: 10, sessionsUsed: 12 }, 0],
  ])("sessions remaining of %j is %j", (m, expected) => {
    expect(sessionsRemaining(m)).toBe(expected);
  });

  it("reads the person from personId, else from the embedded person", () => {
    expect(membershipPersonId({ personId: "7", person: { id: "9", displayName: "x" } })).toBe("7");
    expect(membershipPersonId({ person: { id: "9", displayName: "x" } })).toBe("9");
    expect(membershipPersonId({})).toBeUndefined();
  });

  it("asks for the whole list without a query", async () => {
    let url = "";
    server.use(
      http.get(`${API}/x/members`, ({ request }) => {
        url = request.url;
        return HttpResponse.json([{ id: "1", personId: "4", state: "active", plan: "ماهانه", sessionsUsed: 2, sessionsTotal: 8 }]);
      }),
    );
    const list = await fetchMemberships();
    expect(new URL(url).search).toBe("");
    expect(list[0].personId).toBe("4");
  });
});
