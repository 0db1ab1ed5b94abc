export { MembersPage, planOptionLabel, remainingText, MEMBERS_KEY, MEMBER_PLANS_KEY, type MemberPlan, type Membership } from "./MembersPage";
export { fetchMemberships, sessionsRemaining, membershipPersonId, ALL_MEMBERSHIPS_KEY, type MembershipRecord } from "./records";
export {
  useMembershipOptions,
  membershipOptionLabel,
  MembershipSelect,
  type MembershipOption,
  type MembershipOptions,
} from "./options";
